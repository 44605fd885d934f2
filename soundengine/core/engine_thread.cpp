/*
 * Builds events, threads and looping workers on a replaceable table of platform calls. A looping
 * worker contains a thread record whose entry is the worker loop, so control runs from the
 * platform thread through ThreadRecordStart into LoopingWorkerBody and from there into the
 * caller's functions. Creator and thread talk through atomic words in the shared record: started
 * releases the creator, stop asks the loop to end, and exited tells the stopping thread that the
 * exit function has run. A record must stay in place until its thread has been joined.
 */
#include "soundengine/core/engine_thread.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/sleep.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/wait.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_report.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kProcessorChangeFailed = 0xFFFFFFFFu;

uint32_t CreateConsoleEvent() { return xapi::CreateEventA(0, 1, 0, 0); }
uint32_t WaitConsoleForever(uint32_t handle) { return xapi::WaitForSingleObject(handle, xapi::kInfinite); }
uint32_t CreateConsoleThread(uint32_t start, uint32_t parameter) {
  return xapi::CreateThread(0, 0, start, parameter, 0, GuestPtr<be_u32>());
}
void SleepConsole(uint32_t milliseconds) { xapi::Sleep(milliseconds); }

// Filled by position, so the order must follow the fields of EngineThreadCalls. Several entries
// share one signature, such as SetEvent, ResetEvent and CloseHandle, and swapping them would still
// compile.
const EngineThreadCalls kConsoleCalls = {
    &CreateConsoleEvent,       &xapi::SetEvent,          &xapi::ResetEvent,          &WaitConsoleForever,
    &xapi::CloseHandle,        &CreateConsoleThread,     &xapi::SetThreadPriority,   &xapi::SuspendThread,
    &xapi::XSetThreadProcessor, &xapi::ResumeThread,     &SleepConsole,
};

// A changeable copy of the console table. The functions below read it at each call, so a replaced
// entry also affects records that already exist.
EngineThreadCalls gCalls = kConsoleCalls;

uint32_t Aligned8(uint32_t address) { return (address + 7u) & ~7u; }
be_u32& EventHandle(uint32_t record) { return *GuestRecord<be_u32>(record); }
ThreadRecord& Thread(uint32_t record) { return *GuestRecord<ThreadRecord>(record); }
LoopingWorker& Worker(uint32_t worker) { return *GuestRecord<LoopingWorker>(worker); }

void CallIfSet(uint32_t function, uint32_t argument) {
  if (function != 0u) CallGuest<void>(function, argument);
}

// The start routine of every thread record: marks the record started and
// runs its entry.
uint32_t ThreadRecordStart(uint32_t record) {
  // Set before the entry runs, since the entry may go on for the thread's whole life and
  // CreateThreadRecord waits for this word.
  AtomicStore(Thread(record).started, 1u);
  CallIfSet(Thread(record).entry, Thread(record).parameter);
  return 0;
}

bool StopRequested(LoopingWorker& worker) { return AtomicLoad(worker.stop) != 0u; }

// Runs the work function while it asks to run again; false when a stop
// ended the run.
bool RunWhileBusy(LoopingWorker& worker) {
  uint32_t work = AtomicLoad(worker.params.work);
  while (CallGuest<uint32_t>(work, uint32_t{worker.params.work_argument}) != 0u) {
    if (StopRequested(worker)) return false;
    // The work function is loaded again for each round, so a change takes effect at the next call.
    // If it has become null, the thread polls here until one is set or a stop is requested.
    while ((work = AtomicLoad(worker.params.work)) == 0u) {
      if (StopRequested(worker)) return false;
    }
  }
  return true;
}

// The looping worker's thread.
uint32_t LoopingWorkerBody(uint32_t record) {
  LoopingWorker& worker = Worker(record);
  AtomicStore(worker.started, 1u);
  CallIfSet(worker.params.start, worker.params.start_argument);
  while (!StopRequested(worker)) {
    CallIfSet(worker.params.wait, worker.params.wait_argument);
    // A stop ends the wait through the wake function, so the request has to be checked again
    // before any work starts.
    if (StopRequested(worker)) break;
    if (AtomicLoad(worker.params.work) == 0u) continue;
    if (!RunWhileBusy(worker)) break;
  }
  CallIfSet(worker.params.exit, worker.params.exit_argument);
  // Stored after the exit function, because StopLoopingWorker stops calling the wake function and
  // goes on to the join as soon as it sees this.
  AtomicStore(worker.exited, 1u);
  return 0;
}

}  // namespace

const EngineThreadCalls& ConsoleEngineThreadCalls() { return kConsoleCalls; }
EngineThreadCalls& EngineThreads() { return gCalls; }

// The handle is the whole record. Aligning can skip up to 7 bytes, so an unaligned buffer needs
// 11: one at 101 puts the record at 104 to 107.
uint32_t CreateEventRecord(uint32_t buffer, uint32_t size) {
  std::memset(GuestRecord<uint8_t>(buffer), 0, size);
  const uint32_t record = Aligned8(buffer);
  EventHandle(record) = gCalls.create_event();
  if (EventHandle(record) != 0u) return record;
  ReportEngineError(kReportError, kTextEventNotCreated.address());
  DestroyEventRecord(record);
  return 0;
}

void DestroyEventRecord(uint32_t record) {
  if (EventHandle(record) != 0u) gCalls.close_handle(EventHandle(record));
  EventHandle(record) = 0u;
}

uint32_t WaitEventRecord(uint32_t record) {
  gCalls.wait_forever(EventHandle(record));
  // A signal that arrives between the wait and this reset is wiped out. The caller must therefore
  // look for work after this function returns, and a producer must publish its work before it
  // signals.
  return gCalls.reset_event(EventHandle(record));
}

uint32_t SignalEventRecord(uint32_t record) { return gCalls.set_event(EventHandle(record)); }

uint32_t CreateThreadRecord(uint32_t area, uint32_t size, uint32_t entry, uint32_t parameter, uint32_t extra) {
  std::memset(GuestRecord<uint8_t>(area), 0, size);
  const uint32_t record = Aligned8(area);
  ThreadRecord& thread = Thread(record);
  thread.entry = entry;
  thread.parameter = parameter;
  thread.extra = extra;
  // The new thread may read the record at once, so entry and parameter are filled in before this
  // call. The handle is stored only afterwards, and the entry cannot count on finding it.
  const uint32_t handle = gCalls.create_thread(GuestAddressOf<&ThreadRecordStart>(), record);
  if (handle == 0u) {
    ReportEngineError(kReportError, kTextThreadNotCreated.address());
    DestroyThreadRecord(record);
    return 0;
  }
  thread.handle = handle;
  while (AtomicLoad(thread.started) != 1u) gCalls.sleep(kPollMilliseconds);
  return record;
}

void DestroyThreadRecord(uint32_t record) {
  const uint32_t handle = Thread(record).handle;
  if (handle != 0u) {
    // The thread reads its record and may still be inside its entry, so it has to end before the
    // memory is cleared. Called on the thread itself, this would wait forever.
    gCalls.wait_forever(handle);
    gCalls.close_handle(handle);
  }
  std::memset(GuestRecord<uint8_t>(record), 0, kThreadRecordClearSize);
}

void SetThreadRecordPriority(uint32_t record, int32_t priority) {
  ThreadRecord& thread = Thread(record);
  // A new record is zeroed, so asking for priority 0 first makes no platform call. After a failed
  // change the cached value stays as it was, and the same request is tried again next time.
  if (priority == thread.priority) return;
  if (gCalls.set_thread_priority(thread.handle, priority) != 0u) thread.priority = priority;
}

void SetThreadRecordProcessor(uint32_t record, int32_t hardware_thread) {
  ThreadRecord& thread = Thread(record);
  if (hardware_thread == thread.processor) return;
  gCalls.suspend_thread(thread.handle);
  // Here 0 counts as success and only 0xFFFFFFFF as failure, unlike the priority call, where 0 is
  // the failure.
  if (gCalls.set_thread_processor(thread.handle, static_cast<uint32_t>(hardware_thread)) != kProcessorChangeFailed)
    thread.processor = hardware_thread;
  // Runs after a failed change too; otherwise the thread would stay suspended.
  gCalls.resume_thread(thread.handle);
}

uint32_t CreateLoopingWorker(uint32_t buffer, uint32_t size, uint32_t params) {
  // Copied before the buffer is cleared, so the parameters may even lie inside that buffer.
  const LoopingWorkerParams copy = *GuestRecord<LoopingWorkerParams>(params);
  std::memset(GuestRecord<uint8_t>(buffer), 0, size);
  const uint32_t record = Aligned8(buffer);
  LoopingWorker& worker = Worker(record);
  worker.params = copy;
  // The area starts 48 bytes into an 8-aligned record, so it is aligned itself and the thread
  // record sits at its very start.
  const uint32_t area = record + offsetof(LoopingWorker, thread_area);
  worker.thread = CreateThreadRecord(area, kThreadAreaSize, GuestAddressOf<&LoopingWorkerBody>(), record, copy.extra);
  return worker.thread != 0u ? record : 0u;
}

void StopLoopingWorker(uint32_t record) {
  LoopingWorker& worker = Worker(record);
  // Wakes the thread again on each pass, so the wake function need not remember a call made before
  // the thread began to wait. The loop ends only through exited, so a work function that does not
  // return keeps the caller here.
  for (;;) {
    AtomicStore(worker.stop, 1u);
    if (AtomicLoad(worker.exited) == 1u) break;
    CallIfSet(worker.params.wake, worker.params.wake_argument);
    gCalls.sleep(kPollMilliseconds);
  }
  if (worker.thread != 0u) {
    // The thread is still on its way out after setting exited, and its thread record lies inside
    // this worker, so the join must come before the worker is cleared.
    DestroyThreadRecord(worker.thread);
    worker.thread = 0u;
  }
  std::memset(GuestRecord<uint8_t>(record), 0, kLoopingWorkerSize);
}

uint32_t WakeLoopingWorker(uint32_t record) {
  LoopingWorker& worker = Worker(record);
  if (worker.params.wake == 0u) return record;
  return CallGuest<uint32_t>(uint32_t{worker.params.wake}, uint32_t{worker.params.wake_argument});
}

void SetLoopingWorkerPriority(uint32_t record, int32_t priority) {
  SetThreadRecordPriority(Worker(record).thread, priority);
}

void SetLoopingWorkerProcessor(uint32_t record, int32_t hardware_thread) {
  SetThreadRecordProcessor(Worker(record).thread, hardware_thread);
}

void SleepForMilliseconds(uint32_t milliseconds) { gCalls.sleep(milliseconds); }

void EmptyEngineCallback() {}

std::span<const GuestFunctionDef> EngineThreadGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEventRecord),        GUEST_FUNCTION(DestroyEventRecord),
      GUEST_FUNCTION(WaitEventRecord),          GUEST_FUNCTION(SignalEventRecord),
      GUEST_FUNCTION(CreateThreadRecord),       GUEST_FUNCTION(DestroyThreadRecord),
      GUEST_FUNCTION(SetThreadRecordPriority),  GUEST_FUNCTION(SetThreadRecordProcessor),
      GUEST_FUNCTION(CreateLoopingWorker),      GUEST_FUNCTION(StopLoopingWorker),
      GUEST_FUNCTION(WakeLoopingWorker),        GUEST_FUNCTION(SetLoopingWorkerPriority),
      GUEST_FUNCTION(SetLoopingWorkerProcessor), GUEST_FUNCTION(SleepForMilliseconds),
      GUEST_FUNCTION(EmptyEngineCallback),      GUEST_FUNCTION(ThreadRecordStart),
      GUEST_FUNCTION(LoopingWorkerBody),
  };
  return functions;
}

}  // namespace korvend::soundengine
