/*
 * Takes the stream library through its stages: initialization, audio engine attachment and the
 * service, each guarded by a flag that is switched by atomic exchange, so a second start or stop
 * is reported and goes no further. Detaching and shutting down are also refused while the player
 * count is nonzero. A service start either leaves the work to whoever calls the pump or creates
 * three workers that share one state record. Stop words in that record end the workers, and its
 * wake word carries requests to the third one. The millisecond clock and the tick arithmetic pace
 * the first two.
 */
#include "streamplayer/stream_entry.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_texts.h"
#include "streamplayer/stream_thread_seam.h"

#include <cstring>

namespace korvend::streamplayer {

GuestGlobal<StreamEntryState> gStreamEntryState{"StreamEntryState", PinnedAt{0x84B41424}};
// Written by StartStreamService and read back by StopStreamService, which needs it to know whether
// there are workers to release.
ImageConstant<be_i32> gStreamStartMode{"StreamStartMode", PinnedAt{0x82589E30}, be_i32{0}};
GuestGlobal<be_u32> gStreamLayerCount{"StreamLayerCount", PinnedAt{0x84B4155C}};

namespace {

constexpr uint32_t kMemoryDeviceHandler = 0x824CC350;
constexpr uint32_t kGameDeviceHandler = 0x824C8808;
constexpr uint32_t kWorkerServiceKindA = 2;
constexpr uint32_t kWorkerServiceKindB = 4;
constexpr uint32_t kWorkerServiceKindC = 6;

StreamEntryState& Entry() { return *gStreamEntryState; }

// The value the word held.
uint32_t Exchange(be_u32& word, uint32_t value) {
  uint32_t seen = AtomicLoad(word);
  // The loop has no reload of its own: it counts on a failed compare-exchange to refresh seen with
  // the word's current value.
  while (!AtomicCompareExchange(word, seen, value)) {
  }
  return seen;
}

// Returns the new value, not the old one, so callers recognise the first use by 1 and the last
// release by 0. A delta of -1 becomes 0xFFFFFFFF, and the unsigned sum wraps: 1 + 0xFFFFFFFF = 0.
uint32_t Add(be_u32& word, int32_t delta) {
  uint32_t seen = AtomicLoad(word);
  while (!AtomicCompareExchange(word, seen, seen + static_cast<uint32_t>(delta))) {
  }
  return seen + static_cast<uint32_t>(delta);
}

void Report(uint32_t text) { ReportStreamError(text); }

// Runs on the thread of worker A or C at the end of a pass, so a slow hook delays that worker's
// next pass.
void CallPassHook() {
  const uint32_t hook = AtomicLoad(Entry().pass_hook);
  if (hook != 0u) CallGuest(hook, AtomicLoad(Entry().pass_hook_context));
}

struct WorkerTexts {
  uint32_t create;
  uint32_t priority;
  uint32_t processor;
  uint32_t not_ended;
};

WorkerTexts TextsOf(uint32_t worker) {
  switch (worker) {
    case 0:
      return {kTextCreateA.address(), kTextPriorityA.address(), kTextProcessorA.address(),
              kTextWorkerANotEnded.address()};
    case 1:
      return {kTextCreateB.address(), kTextPriorityB.address(), kTextProcessorB.address(),
              kTextWorkerBNotEnded.address()};
    default:
      return {kTextCreateC.address(), kTextPriorityC.address(), kTextProcessorC.address(),
              kTextWorkerCNotEnded.address()};
  }
}

// Hands out the word itself rather than its value, so that StopWorker can store to it atomically.
// Index 0 is A, 1 is B and anything else is C, as in the other lookups by worker.
be_u32& StopRequest(uint32_t worker) {
  return worker == 0 ? Entry().stop_a : worker == 1 ? Entry().stop_b : Entry().stop_c;
}
be_u32& StoppedAck(uint32_t worker) {
  return worker == 0 ? Entry().stopped_a : worker == 1 ? Entry().stopped_b : Entry().stopped_c;
}

int32_t PriorityOf(uint32_t worker) {
  const StreamThreadConfig& c = Entry().config;
  return worker == 0 ? int32_t{c.priority_a} : worker == 1 ? int32_t{c.priority_b} : int32_t{c.priority_c};
}
int32_t ProcessorOf(uint32_t worker) {
  const StreamThreadConfig& c = Entry().config;
  return worker == 0 ? int32_t{c.processor_a} : worker == 1 ? int32_t{c.processor_b} : int32_t{c.processor_c};
}

// Asks one worker to end and waits for it, at most kStopWaits waits; false
// when it did not end. Its handle is closed either way.
bool StopWorker(uint32_t worker) {
  StreamWorker& record = Entry().workers[worker];
  const uint32_t handle = record.handle;
  const StreamThreadCalls& calls = StreamThreads();
  bool ended = false;
  // With 30 waits of 1000 ms each, a worker that never ends holds the caller for about 30 seconds.
  for (uint32_t wait = 0; wait < kStopWaits && !ended; ++wait) {
    // The request is stored before the resume, so a worker that was still suspended finds it as
    // soon as it runs. The resume is repeated in every round because worker C can suspend itself
    // just after an earlier one, and a suspended thread cannot read its stop word.
    AtomicStore(StopRequest(worker), 1);
    calls.set_thread_priority(handle, kStoppingPriority);
    calls.resume_thread(handle);
    // Every answer other than the time-out counts as ended, a failed wait included.
    ended = calls.wait_for_single_object(handle, kStopWaitMs) != kWaitTimedOut;
  }
  if (!ended) Report(TextsOf(worker).not_ended);
  // Both words go back to 0 for the next start. Worker B depends on this, since StartStreamWorkers
  // resets only the words of A and C.
  AtomicStore(StoppedAck(worker), 0);
  AtomicStore(StopRequest(worker), 0);
  calls.close_handle(handle);
  // A zero handle marks the record as empty, which makes StopStreamWorkers pass over it.
  record.handle = 0;
  record.id = 0;
  return ended;
}

}  // namespace

void InitStreamLibrary(uint32_t settings) {
  // The exchange both tests and sets the flag, so of two threads arriving together only one goes
  // on.
  if (Exchange(Entry().initialized, 1) != 0u) {
    Report(kTextInitTwice.address());
    return;
  }
  InitStreamDeviceTables();
  SetStreamMessageHook(GuestAddressOf<&ForwardStreamMessage>(), 0);
  RegisterStreamDevice(kMemoryDeviceName.address(), kMemoryDeviceHandler, 0);
  StartStreamFileService();
  RegisterStreamDevice(kGameDeviceName.address(), kGameDeviceHandler, 0);
  // The default must name a registered device, so this has to follow the registration of the same
  // name.
  SetDefaultStreamDevice(kGameDeviceName.address());
  // This is one use of the library lock, and AcquireStreamComponentLocks below takes a second.
  // ShutdownStreamLibrary gives both back.
  EntryAcquireLibraryLock();
  AddStreamLibraryUse();
  AcquireStreamComponentLocks();
  // The first word of the settings is the address of the directory text; null settings mean no
  // base directory. The call enters the file service's lock, which StartStreamFileService has
  // created by now.
  SetStreamBaseDirectory(settings != 0u ? uint32_t{*GuestRecord<be_u32>(settings)} : 0u);
}

void ShutdownStreamLibrary() {
  // Tested before the flag is touched, so a refused shutdown leaves the library initialized and
  // can be tried again later.
  if (AreStreamPlayersStarted() == 1u) {
    Report(kTextShutdownPlayersUp.address());
    return;
  }
  if (Exchange(Entry().initialized, 0) == 0u) {
    Report(kTextShutdownWithoutInit.address());
    return;
  }
  ReleaseStreamComponentLocks();
  DropStreamLibraryUse();
  EntryReleaseLibraryLock();
  ClearStreamDeviceTables();
  // Blocks until the file threads have ended, including any job one of them is still carrying out.
  StopStreamFileService();
}

int32_t AttachStreamAudioEngine(uint32_t engine, uint32_t mastering_voice) {
  if (Exchange(Entry().engine_attached, 1) != 0u) {
    Report(kTextAttachTwice.address());
    return -1;
  }
  SetStreamEngine(engine);
  SetStreamMasteringVoice(mastering_voice);
  // The lock call answers 0, which becomes the result of a successful attachment.
  return static_cast<int32_t>(AcquireStreamOutputLock());
}

uint32_t DetachStreamAudioEngine() {
  if (AreStreamPlayersStarted() == 1u) {
    Report(kTextDetachPlayersUp.address());
    return 255;
  }
  if (Exchange(Entry().engine_attached, 0) == 0u) {
    Report(kTextDetachWithoutAttach.address());
    return 255;
  }
  ReleaseStreamOutputLock();
  SetStreamEngine(0);
  SetStreamMasteringVoice(0);
  return 0;
}

uint32_t StartStreamService(uint32_t mode, uint32_t config) {
  if (Exchange(Entry().service_started, 1) != 0u) {
    Report(kTextStartTwice.address());
    return 0;
  }
  // The workers read the clock under this lock, so it must exist before they start.
  AcquireStreamLibraryLock();
  SetStreamServiceMode(mode == 1u ? kServiceModeCaller : kServiceModeWorkers);
  *gStreamStartMode = static_cast<int32_t>(mode);
  // Modes 0 and 2 both use workers and mode 1 leaves the work to the caller. Any other mode, such
  // as 5, is reported and answered with 0, but the start flag and the lock use stay taken until
  // StopStreamService gives them back through its own bad-mode branch.
  if (mode == 0u || mode == 2u) {
    StartStreamWorkers(config);
    return 1;
  }
  if (mode == 1u) return 1;
  Report(kTextStartBadMode.address());
  return 0;
}

uint32_t StopStreamService() {
  if (Exchange(Entry().service_started, 0) == 0u) {
    Report(kTextStopWithoutStart.address());
    return 0;
  }
  uint32_t result = 1;
  const int32_t mode = *gStreamStartMode;
  if (mode == 0 || mode == 2) {
    // The workers go before the lock below is released, because worker A and worker B enter it on
    // every tick.
    ReleaseStreamWorkers();
  } else if (mode != 1) {
    Report(kTextStopBadMode.address());
    result = 0;
  }
  SetStreamServiceMode(kServiceModeStopped);
  ReleaseStreamLibraryLock();
  return result;
}

void SetStreamAllocHook(uint32_t function, uint32_t context) {
  // The library lock is taken outside and the output lock inside the store call. Other code that
  // needs both should keep this order, or two threads could block each other.
  LockStreamLibrary();
  StoreStreamAllocHook(function, context);
  UnlockStreamLibrary();
}

void SetStreamFreeHook(uint32_t function, uint32_t context) {
  LockStreamLibrary();
  StoreStreamFreeHook(function, context);
  UnlockStreamLibrary();
}

void SetStreamErrorCallback(uint32_t callback, uint32_t context) {
  // A null callback is replaced by the address of a function that does nothing, so the stored word
  // is never zero from here.
  SetStreamErrorCallbackWords(callback != 0u ? callback : kDoNothingAddress, context, kTextDefaultMessage.address());
}

void DestroyStreamObject(uint32_t object) { DestroyStreamObjectCore(object); }
uint32_t PumpStreamService() { return RunStreamServiceByMode(); }
// RunStreamServiceByMode asks this when the mode is stopped, to decide whether the caller should
// run all kinds itself.
uint32_t AreStreamWorkersStarted() { return AtomicLoad(Entry().worker_uses) != 0u ? 1u : 0u; }
uint32_t AreStreamPlayersStarted() { return AtomicLoad(*gStreamLayerCount) != 0u ? 1u : 0u; }

void AddStreamLibraryUse() {
  if (Add(Entry().library_uses, 1) == 1u) StartStreamLibraryCore();
}

void DropStreamLibraryUse() {
  if (Add(Entry().library_uses, -1) == 0u) StopStreamLibraryCore();
}

// Answers 1 to the caller that found the word at 0 and so took it, and 0 to one that found it
// already set. StartStreamWorkers installs it as the library's test-and-set primitive.
uint32_t StreamTestAndSet(uint32_t word) { return Exchange(*GuestRecord<be_u32>(word), 1) == 0u ? 1u : 0u; }
void EntryAcquireLibraryLock() { AcquireStreamLibraryLock(); }
void EntryReleaseLibraryLock() { ReleaseStreamLibraryLock(); }
void ForwardStreamMessage(uint32_t /*context*/, uint32_t text) { ReportStreamError(text); }

void StartStreamWorkers(uint32_t config) {
  StreamEntryState& entry = Entry();
  // Only the step from 0 to 1 creates workers; later callers just add a use, and their config is
  // ignored.
  if (Add(entry.worker_uses, 1) != 1u) return;
  AtomicStore(entry.stop_a, 0);
  AtomicStore(entry.stopped_a, 0);
  AtomicStore(entry.stop_c, 0);
  AtomicStore(entry.stopped_c, 0);
  AtomicStore(entry.passes_a, 0);
  // The first use resets the handler slots and wake functions, so the wake registration at the end
  // must come after it.
  AcquireStreamLibrary();
  ClearStreamHookPairA(0, 0);
  ClearStreamHookPairB(0, 0);
  SetStreamTestAndSet(GuestAddressOf<&StreamTestAndSet>());
  // The config is copied into the state, so the workers do not depend on the caller's record
  // afterwards.
  entry.config = config != 0u ? *GuestRecord<StreamThreadConfig>(config) : kDefaultStreamThreadConfig;
  // The workers are still suspended here. On failure StopStreamWorkers sets their stop words
  // before resuming them, so they leave without making a single pass.
  if (CreateStreamWorkers() < 0 || ApplyStreamWorkerPriorities() < 0) {
    StopStreamWorkers();
    ReleaseStreamLibrary();
    // The start is undone whole: the service's later release finds no
    // workers and releases the library no second time.
    AtomicStore(entry.worker_uses, 0);
    return;
  }
  const StreamThreadCalls& calls = StreamThreads();
  // Despite its name this sets the priority of the file service's threads, which run at worker B's
  // level; the three workers have theirs already.
  SetStreamWorkerPriority(entry.config.priority_b);
  for (uint32_t worker = 0; worker < 3; ++worker) {
    const uint32_t processor = static_cast<uint32_t>(ProcessorOf(worker));
    // A refused processor is only reported: the worker then runs wherever it was placed.
    if (calls.set_thread_processor(entry.workers[worker].handle, processor) == 0xFFFFFFFFu) {
      Report(TextsOf(worker).processor);
    }
  }
  SetStreamWorkerProcessor(static_cast<uint32_t>(int32_t{entry.config.processor_b}));
  // Resumed only now, so that no worker runs before its priority and processor have been dealt
  // with.
  for (const StreamWorker& worker : entry.workers) calls.resume_thread(worker.handle);
  RegisterStreamWakeFunction(kWorkerServiceKindC, GuestAddressOf<&WakeStreamWorkerC>(), 0);
}

void ReleaseStreamWorkers() {
  StreamEntryState& entry = Entry();
  // After a failed start the count is already 0, and subtracting from it would wrap to 0xFFFFFFFF.
  if (AtomicLoad(entry.worker_uses) == 0u) return;
  if (Add(entry.worker_uses, -1) != 0u) return;
  StopStreamWorkers();
  ReleaseStreamLibrary();
}

int32_t CreateStreamWorkers() {
  const uint32_t entries[3] = {GuestAddressOf<&StreamWorkerMainA>(), GuestAddressOf<&StreamWorkerMainB>(),
                               GuestAddressOf<&StreamWorkerMainC>()};
  const uint32_t stacks[3] = {kWorkerStackAB, kWorkerStackAB, kWorkerStackC};
  constexpr uint32_t kCreateSuspended = 4;
  for (uint32_t worker = 0; worker < 3; ++worker) {
    StreamWorker& record = Entry().workers[worker];
    // Created suspended, with the thread id written straight into the record.
    record.handle = StreamThreads().create_thread(stacks[worker], entries[worker], 0, kCreateSuspended,
                                                  GuestPtrTo(&record.id));
    if (record.handle == 0u) {
      Report(TextsOf(worker).create);
      // Workers created before the failing one keep their handles, by which the caller's
      // StopStreamWorkers finds and ends them.
      return -1;
    }
  }
  return 0;
}

// Tries all three workers even after a refusal and returns minus the number of refusals: two
// refused give -2.
int32_t ApplyStreamWorkerPriorities() {
  int32_t result = 0;
  for (uint32_t worker = 0; worker < 3; ++worker) {
    if (StreamThreads().set_thread_priority(Entry().workers[worker].handle, PriorityOf(worker)) == 0u) {
      Report(TextsOf(worker).priority);
      --result;
    }
  }
  return result;
}

int32_t StopStreamWorkers() {
  int32_t result = 0;
  for (uint32_t worker = 0; worker < 3; ++worker) {
    if (Entry().workers[worker].handle != 0u && !StopWorker(worker)) --result;
  }
  return result;
}

uint32_t StreamWorkerMainA(uint32_t /*parameter*/) {
  StreamEntryState& entry = Entry();
  // The stop word is read once per round, so a request is noticed after at most one tick's sleep
  // and one pass.
  while (AtomicLoad(entry.stop_a) == 0u) {
    WaitNextStreamTick();
    Add(entry.passes_a, 1);
    RunStreamServiceKind(kWorkerServiceKindA);
    // Worker C suspends itself when idle, so this resume is what gives it a pass in each tick.
    StreamThreads().resume_thread(entry.workers[2].handle);
    CallPassHook();
  }
  AtomicStore(entry.stopped_a, 1);
  return 0;
}

uint32_t StreamWorkerMainB(uint32_t /*parameter*/) {
  StreamEntryState& entry = Entry();
  while (AtomicLoad(entry.stop_b) == 0u) {
    WaitNextStreamTick();
    RunStreamServiceKind(kWorkerServiceKindB);
  }
  AtomicStore(entry.stopped_b, 1);
  return 0;
}

uint32_t StreamWorkerMainC(uint32_t /*parameter*/) {
  StreamEntryState& entry = Entry();
  while (AtomicLoad(entry.stop_c) == 0u) {
    Add(entry.passes_c, 1);
    const uint32_t pending = RunStreamServiceKind(kWorkerServiceKindC);
    const bool woken = AtomicLoad(entry.wake_request) == 1u;
    // Pending work is repeated at once, unless a wake request has come in: that is answered first,
    // and the next resume continues the work.
    if (pending != 0u && !woken) continue;
    if (woken) {
      // Clearing the word is the answer WakeStreamWorkerC polls for. The waker has raised this
      // thread's priority, so it is put back here too.
      AtomicStore(entry.wake_request, 0);
      StreamThreads().set_thread_priority(entry.workers[2].handle, entry.config.priority_c);
    }
    CallPassHook();
    // The thread stops inside this call. When resumed it goes on to the loop's test, so a stop
    // request is seen before another pass starts.
    StreamThreads().suspend_thread(entry.workers[2].handle);
  }
  AtomicStore(entry.stopped_c, 1);
  return 0;
}

uint32_t WakeStreamWorkerC() {
  StreamEntryState& entry = Entry();
  const StreamThreadCalls& calls = StreamThreads();
  const uint32_t handle = entry.workers[2].handle;
  AtomicStore(entry.wake_request, 1);
  bool taken = false;
  // Polls without sleeping, at most kWakeTries times. The resume is repeated because worker C may
  // suspend itself right after one, and the raised priority helps it get to run.
  for (uint32_t tries = 0; tries < kWakeTries && !taken; ++tries) {
    calls.set_thread_priority(handle, entry.config.priority_b);
    calls.resume_thread(handle);
    taken = AtomicLoad(entry.wake_request) == 0u;
  }
  if (!taken) Report(kTextWakeGaveUp.address());
  return calls.set_thread_priority(handle, entry.config.priority_c);
}

uint32_t StreamTickSleep(uint64_t t) {
  const auto now = static_cast<int64_t>(t);
  // Works out the current tick and the start of the next one in ms. For t = 100 that is tick 6 and
  // (6000 + 1000) / 60 = 116, so the delay is 16 and the sleep 17.
  const int64_t ticks = now * 60 / 1000;
  const int64_t next = (ticks * 1000 + 1000) / 60;
  const uint32_t delay = static_cast<uint32_t>(next) - static_cast<uint32_t>(t);
  // The division rounded the boundary down, so one more ms gets past it: at t = 16 the next
  // boundary also gives 16, and a sleep of 1 reaches 17, which is in tick 1.
  uint32_t sleep = delay + 1;
  if (sleep == 0u) sleep = 1;
  if (sleep > kMaxTickSleepMs) sleep = kMaxTickSleepMs;
  return sleep;
}

void WaitNextStreamTick() { StreamThreads().sleep(StreamTickSleep(GetStreamClockMs())); }

uint64_t GetStreamClockMs() {
  StreamEntryState& entry = Entry();
  LockStreamLibrary();
  // Read inside the lock: a thread that stored an older reading after a newer one would make the
  // next comparison look like a wrap.
  const uint32_t now = StreamThreads().get_tick_count();
  if (now < entry.clock_last) entry.clock_wraps = entry.clock_wraps + 1;
  entry.clock_last = now;
  // The 32-bit counter wraps after about 49.7 days, and the wrap count forms the upper half: 1
  // wrap and a reading of 5 give 4294967301.
  const uint64_t result = static_cast<uint64_t>(uint32_t{entry.clock_wraps}) << 32 | now;
  UnlockStreamLibrary();
  return result;
}

void EmptyStreamEntryA() {}
void EmptyStreamEntryB() {}

std::span<GuestGlobalBase* const> StreamEntryGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gStreamEntryState, &gStreamStartMode, &gStreamLayerCount};
  return globals;
}

}  // namespace korvend::streamplayer
