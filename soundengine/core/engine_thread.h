#pragma once
// The engine's own threads: an event record (a manual-reset event that is
// waited on and then reset), a thread record (a platform thread around an
// entry function, with its priority and hardware thread cached), and the
// looping worker, a thread that waits through one caller function and runs
// another until it is asked to stop. Every record lives in caller memory at
// its first 8-byte boundary. The platform calls go through one table that
// tests replace to count or refuse them.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineThreadCalls {
  uint32_t (*create_event)();  // manual reset, initially clear, no name
  uint32_t (*set_event)(uint32_t handle);
  uint32_t (*reset_event)(uint32_t handle);
  uint32_t (*wait_forever)(uint32_t handle);
  uint32_t (*close_handle)(uint32_t handle);
  uint32_t (*create_thread)(uint32_t start, uint32_t parameter);  // default stack, running
  uint32_t (*set_thread_priority)(uint32_t handle, int32_t priority);
  uint32_t (*suspend_thread)(uint32_t handle);
  uint32_t (*set_thread_processor)(uint32_t handle, uint32_t hardware_thread);
  uint32_t (*resume_thread)(uint32_t handle);
  void (*sleep)(uint32_t milliseconds);
};

// The console's calls.
const EngineThreadCalls& ConsoleEngineThreadCalls();
// The calls in use; tests replace entries and put ConsoleEngineThreadCalls() back.
EngineThreadCalls& EngineThreads();

inline constexpr uint32_t kEventRecordSize = 4;
inline constexpr uint32_t kThreadAreaSize = 72;
inline constexpr uint32_t kThreadRecordClearSize = 28;
inline constexpr uint32_t kLoopingWorkerSize = 132;
// Room a looping worker needs in front of an unaligned buffer.
inline constexpr uint32_t kLoopingWorkerBufferSize = kLoopingWorkerSize + 7;
inline constexpr uint32_t kPollMilliseconds = 10;

struct ThreadRecord {
  be_u32 entry;
  be_u32 parameter;
  be_u32 started;  // 1 once the thread runs
  be_u32 handle;
  be_i32 priority;  // last applied with success
  be_u32 extra;     // kept for the creator, not read here
  be_i32 processor;  // last hardware thread applied with success
};
KORVEND_RECORD_SIZE(ThreadRecord, kThreadRecordClearSize);

// The eleven words a looping worker is created with; a null function is
// skipped.
struct LoopingWorkerParams {
  be_u32 work;  // returns nonzero to be called again at once
  be_u32 work_argument;
  be_u32 wait;  // blocks until there is something to do
  be_u32 wait_argument;
  be_u32 wake;  // ends the wait
  be_u32 wake_argument;
  be_u32 extra;  // the thread record's extra word (a name text)
  be_u32 start;  // once on the thread before the loop
  be_u32 start_argument;
  be_u32 exit;  // once on the thread after the loop
  be_u32 exit_argument;
};
KORVEND_RECORD_SIZE(LoopingWorkerParams, 44);

struct LoopingWorker {
  LoopingWorkerParams params;
  be_u32 thread;
  std::array<uint8_t, kThreadAreaSize> thread_area;
  be_u32 started;
  be_u32 exited;
  be_u32 stop;
};
KORVEND_RECORD_SIZE(LoopingWorker, kLoopingWorkerSize);
KORVEND_FIELD_AT(LoopingWorker, thread, 44);
KORVEND_FIELD_AT(LoopingWorker, started, 120);

// The event record at (buffer + 7) & ~7 of size zeroed bytes, or 0 after a
// report when no event is made.
uint32_t CreateEventRecord(uint32_t buffer, uint32_t size);
void DestroyEventRecord(uint32_t record);
// Waits without a time-out, then resets the event.
uint32_t WaitEventRecord(uint32_t record);
uint32_t SignalEventRecord(uint32_t record);

// Returns only once the new thread has marked itself started (polled every
// 10 ms); 0 after a report when no thread is made.
uint32_t CreateThreadRecord(uint32_t area, uint32_t size, uint32_t entry, uint32_t parameter, uint32_t extra);
// Waits for the thread to end, closes it and clears the record.
void DestroyThreadRecord(uint32_t record);
// Only a change reaches the platform; only a success is cached.
void SetThreadRecordPriority(uint32_t record, int32_t priority);
// The thread is suspended around the change.
void SetThreadRecordProcessor(uint32_t record, int32_t hardware_thread);

// Copies *params into the record and starts its thread; 0 when the thread
// cannot be made.
uint32_t CreateLoopingWorker(uint32_t buffer, uint32_t size, uint32_t params);
// Requests the stop and calls the wake function every 10 ms until the
// thread has run its exit function; then joins it and clears the record.
// Never called on the worker's own thread.
void StopLoopingWorker(uint32_t worker);
// The wake function's result, or the record when there is none.
uint32_t WakeLoopingWorker(uint32_t worker);
void SetLoopingWorkerPriority(uint32_t worker, int32_t priority);
void SetLoopingWorkerProcessor(uint32_t worker, int32_t hardware_thread);

void SleepForMilliseconds(uint32_t milliseconds);
// A do-nothing entry for function tables.
void EmptyEngineCallback();

std::span<const GuestFunctionDef> EngineThreadGuestFunctions();

}  // namespace korvend::soundengine
