// The engine's threads with real threads: thread records, looping workers,
// a threaded engine worker, the worker set in mode 1, and a producer and a
// consumer passing bytes through a locked byte ring. Every wait is on a
// condition, never on time. Runs under ThreadSanitizer (scripts/test-tsan).

#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/engine_worker.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/stream/byte_ring.h"
#include "tests/soundengine/engine_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvend::soundengine::test {
namespace {

// Host-side counters that guest callbacks change and tests wait on.
class Counters {
 public:
  // Counters are plain ints that hold no lock of their own. Changing them under the mutex and
  // notifying all waiters makes each waiter check its condition again.
  void Add(int& counter) {
    std::lock_guard lock(mutex_);
    ++counter;
    changed_.notify_all();
  }
  // The predicate runs with the mutex held, so it may read counters directly. It must not call
  // Add, Take or Read, because std::mutex cannot be locked twice by one thread.
  template <typename Predicate>
  void WaitUntil(Predicate done) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, done);
  }
  // Blocks until `tokens` holds one, and takes it.
  void Take(int& tokens) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return tokens > 0; });
    --tokens;
  }
  int Read(const int& counter) {
    std::lock_guard lock(mutex_);
    return counter;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Its one mutex guards the plain int counters below, which worker threads change while a test
// waits on them. SetUp() resets them directly.
Counters gCounters;
int gWaitsEntered = 0;
int gWaitTokens = 0;
int gWorkRuns = 0;
int gWakes = 0;
int gWakesToRelease = 0;
int gExits = 0;
int gEntryRelease = 0;
int gItemsDone = 0;
// Handed from the creating call to the first sleep, which resumes the thread; 0 means there is
// nothing to resume.
std::atomic<uint32_t> gSuspendedThread{0};
std::atomic<int> gSleepsSeen{0};
std::atomic<int> gSleepsNotTen{0};
std::atomic<int> gPriorityCalls{0};
std::atomic<int> gProcessorCalls{0};
// How many more event creations FailingEvent() lets through.
std::atomic<int> gEventsBeforeFailure{0};

// Announces itself before it blocks. A test that sees the nth entry therefore knows that the
// passes before it are complete.
uint32_t CountingWait(uint32_t /*argument*/) {
  gCounters.Add(gWaitsEntered);
  gCounters.Take(gWaitTokens);
  return 0;
}
uint32_t CountingWork(uint32_t /*argument*/) {
  gCounters.Add(gWorkRuns);
  return 0;
}
// Each wake gives the wait a token once gWakesToRelease wakes were seen.
uint32_t CountingWake(uint32_t /*argument*/) {
  gCounters.Add(gWakes);
  if (gCounters.Read(gWakes) >= gWakesToRelease) gCounters.Add(gWaitTokens);
  return 0;
}
uint32_t CountingExit(uint32_t /*argument*/) {
  gCounters.Add(gExits);
  return 0;
}
// Keeps its thread alive until a test releases it, so priority and processor can be set and
// queried on a running thread.
uint32_t BlockedEntry(uint32_t /*parameter*/) {
  gCounters.Take(gEntryRelease);
  return 0;
}
// Runs again at once the first time, is done the second.
uint32_t TwoStepItem(uint32_t context) {
  be_u32& steps = *GuestRecord<be_u32>(context);
  steps = steps + 1u;
  if (steps == 1u) return kWorkRunNext;
  // Counted in the second run only, so gItemsDone counts finished items and not runs.
  gCounters.Add(gItemsDone);
  return kWorkDone;
}

// Functions that engine threads call back; the tests pass them on by guest address.
constexpr GuestFunctionDef kThreadFunctions[] = {
    GUEST_FUNCTION(CountingWait), GUEST_FUNCTION(CountingWork), GUEST_FUNCTION(CountingWake),
    GUEST_FUNCTION(CountingExit), GUEST_FUNCTION(BlockedEntry), GUEST_FUNCTION(TwoStepItem),
};

// Creates threads suspended and lets the first poll resume them, so that a
// creation that did not wait for the start would be seen.
uint32_t CreateSuspendedThread(uint32_t start, uint32_t parameter) {
  const uint32_t handle = xapi::CreateThread(0, 0, start, parameter, xapi::kCreateSuspended, GuestPtr<be_u32>());
  gSuspendedThread = handle;
  return handle;
}
// Stands in for the engine's poll sleep. It counts the call, notes a wrong interval, resumes a
// waiting thread and then really sleeps.
void ResumeOnSleep(uint32_t milliseconds) {
  gSleepsSeen++;
  if (milliseconds != kPollMilliseconds) gSleepsNotTen++;
  // The exchange takes the handle and leaves 0, so a created thread is resumed only once however
  // many polls follow.
  if (const uint32_t handle = gSuspendedThread.exchange(0)) xapi::ResumeThread(handle);
  ConsoleEngineThreadCalls().sleep(milliseconds);
}
// Counts before forwarding and returns the platform's own answer, so refused calls are counted as
// well.
uint32_t CountedPriority(uint32_t handle, int32_t priority) {
  gPriorityCalls++;
  return ConsoleEngineThreadCalls().set_thread_priority(handle, priority);
}
uint32_t CountedProcessor(uint32_t handle, uint32_t hardware_thread) {
  gProcessorCalls++;
  return ConsoleEngineThreadCalls().set_thread_processor(handle, hardware_thread);
}
int gEventsSet = 0;
uint32_t CountedSetEvent(uint32_t handle) {
  gCounters.Add(gEventsSet);
  return ConsoleEngineThreadCalls().set_event(handle);
}
uint32_t FailingEvent() {
  // Tests the value before lowering it: starting from 2, the first two calls see 2 and 1 and
  // create events, the third sees 0 and fails, and so do later ones.
  if (gEventsBeforeFailure-- <= 0) return 0;
  return ConsoleEngineThreadCalls().create_event();
}

// Starts each test with fresh counters and puts the console's thread calls back afterwards, so
// that a test may replace single entries of EngineThreads() for itself.
class EngineThreadTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kThreadFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    gWaitsEntered = gWaitTokens = gWorkRuns = gWakes = gExits = gEntryRelease = gItemsDone = gEventsSet = 0;
    gWakesToRelease = 1;
    gSleepsSeen = gSleepsNotTen = gPriorityCalls = gProcessorCalls = 0;
  }
  // The table of calls is shared, so a replacement left in place would reach the next test.
  void TearDown() override { EngineThreads() = ConsoleEngineThreadCalls(); }

  // Looping-worker parameters with the counting functions.
  static LoopingWorkerParams CountingParams() {
    LoopingWorkerParams params{};
    params.work = GuestAddressOf<&CountingWork>();
    params.wait = GuestAddressOf<&CountingWait>();
    params.wake = GuestAddressOf<&CountingWake>();
    params.exit = GuestAddressOf<&CountingExit>();
    return params;
  }
  // The parameters are copied into guest memory first, since creation takes them by guest address.
  // The buffers are members and so last as long as the test does.
  uint32_t StartWorker(const LoopingWorkerParams& params) {
    *GuestRecord<LoopingWorkerParams>(params_.address()) = params;
    return CreateLoopingWorker(worker_.address(), kLoopingWorkerBufferSize, params_.address());
  }

  GuestStackScratch worker_{kLoopingWorkerBufferSize};
  GuestStackScratch params_{sizeof(LoopingWorkerParams)};
};

TEST_F(EngineThreadTest, CreationReturnsOnlyOnceTheThreadHasStarted) {
  // The new thread cannot run until something sleeps, so a creation that returned without polling
  // would leave started at 0.
  EngineThreads().create_thread = &CreateSuspendedThread;
  EngineThreads().sleep = &ResumeOnSleep;
  GuestStackScratch area(kThreadAreaSize);
  // An entry address of 0 is accepted: the thread still starts and sets its flag.
  const uint32_t record = CreateThreadRecord(area.address(), kThreadAreaSize, 0u, 0u, 0x1234u);
  ASSERT_EQ(record, (area.address() + 7u) & ~7u);
  const ThreadRecord& thread = *GuestRecord<ThreadRecord>(record);
  EXPECT_EQ(thread.started, 1u);
  EXPECT_GE(gSleepsSeen.load(), 1);
  EXPECT_EQ(gSleepsNotTen.load(), 0);
  EXPECT_NE(thread.handle, 0u);
  EXPECT_EQ(thread.extra, 0x1234u);
  DestroyThreadRecord(record);
  // Destroying clears the record in place; its memory belongs to the test and can still be read.
  EXPECT_EQ(thread.handle, 0u);
  EXPECT_EQ(thread.started, 0u);
}

TEST_F(EngineThreadTest, AWorkFunctionAnsweringZeroRunsOncePerWait) {
  const uint32_t worker = StartWorker(CountingParams());
  ASSERT_NE(worker, 0u);
  // One token lets one wait return, so three passes can run before the worker blocks.
  for (int i = 0; i < 3; ++i) gCounters.Add(gWaitTokens);
  // The fourth wait blocks: by then the three passes have run their work.
  gCounters.WaitUntil([] { return gWaitsEntered == 4; });
  EXPECT_EQ(gCounters.Read(gWorkRuns), 3);
  // The stop wakes the worker, and with gWakesToRelease at 1 the first wake already hands the
  // blocked wait its token.
  StopLoopingWorker(worker);
  // A wait that returns because of the stop must not be followed by another run of the work
  // function.
  EXPECT_EQ(gCounters.Read(gWorkRuns), 3);
  EXPECT_EQ(gCounters.Read(gExits), 1);
}

TEST_F(EngineThreadTest, StoppingABlockedWorkerWakesItEveryPollUntilItHasExited) {
  EngineThreads().sleep = &ResumeOnSleep;
  // The first two wakes leave the wait blocked and the third gives it a token. A stop that woke
  // the worker only once would hang here.
  gWakesToRelease = 3;
  const uint32_t worker = StartWorker(CountingParams());
  ASSERT_NE(worker, 0u);
  // Makes sure the worker has reached its first wait before it is told to stop.
  gCounters.WaitUntil([] { return gWaitsEntered == 1; });
  StopLoopingWorker(worker);
  // A lower bound, since further polls may wake it again before its exit is noticed.
  EXPECT_GE(gCounters.Read(gWakes), 3);
  EXPECT_GE(gSleepsSeen.load(), 3);
  EXPECT_EQ(gSleepsNotTen.load(), 0);
  EXPECT_EQ(gCounters.Read(gWorkRuns), 0);
  EXPECT_EQ(gCounters.Read(gExits), 1);
  const uint8_t* record = GuestRecord<uint8_t>(worker);
  // Once the thread is gone, the whole worker record is cleared.
  for (uint32_t i = 0; i < kLoopingWorkerSize; ++i) ASSERT_EQ(record[i], 0u) << i;
}

TEST_F(EngineThreadTest, OnlyAChangedPriorityOrProcessorReachesThePlatformAndFailuresAreRetried) {
  EngineThreads().set_thread_priority = &CountedPriority;
  EngineThreads().set_thread_processor = &CountedProcessor;
  GuestStackScratch area(kThreadAreaSize);
  const uint32_t record =
      CreateThreadRecord(area.address(), kThreadAreaSize, GuestAddressOf<&BlockedEntry>(), 0u, 0u);
  ASSERT_NE(record, 0u);
  const ThreadRecord& thread = *GuestRecord<ThreadRecord>(record);
  SetThreadRecordPriority(record, 2);
  // The same value again is answered from the record without a platform call.
  SetThreadRecordPriority(record, 2);
  EXPECT_EQ(gPriorityCalls.load(), 1);
  EXPECT_EQ(xapi::GetThreadPriority(thread.handle), 2);
  SetThreadRecordPriority(record, 7);  // a level the platform refuses
  SetThreadRecordPriority(record, 7);
  // Both refused calls reached the platform, making 1 + 2. The record stores a priority only once
  // it is accepted, so it still says 2 and the repeat is tried anew.
  EXPECT_EQ(gPriorityCalls.load(), 3);
  EXPECT_EQ(thread.priority, 2);
  SetThreadRecordProcessor(record, 5);
  SetThreadRecordProcessor(record, 5);
  EXPECT_EQ(gProcessorCalls.load(), 1);
  SetThreadRecordProcessor(record, 9);  // not a hardware thread
  SetThreadRecordProcessor(record, 9);
  // The same rule as for priorities: one call for 5, two for the refused 9, and 5 stays recorded.
  EXPECT_EQ(gProcessorCalls.load(), 3);
  EXPECT_EQ(thread.processor, 5);
  // Lets the blocked entry function return, so that the thread can end when its record is
  // destroyed.
  gCounters.Add(gEntryRelease);
  DestroyThreadRecord(record);
}

TEST_F(EngineThreadTest, AThreadedWorkerRunsAHundredItemsToCompletion) {
  constexpr uint32_t kItems = 100;
  GuestStackScratch storage(kEngineWorkerSize);
  GuestStackScratch params(sizeof(WorkerParams));
  *GuestRecord<WorkerParams>(params.address()) = WorkerParams{kWorkerModeThreaded, 0u, 0u, 0u, 0u};
  const uint32_t worker = CreateEngineWorker(storage.address(), params.address());
  ASSERT_EQ(worker, storage.address());
  // One allocation holds the 100 items followed by one 4-byte step counter per item.
  GuestStackScratch items(kItems * sizeof(EngineWorkItem) + kItems * 4);
  const uint32_t steps = items.address() + kItems * sizeof(EngineWorkItem);
  for (uint32_t i = 0; i < kItems; ++i) {
    *GuestRecord<be_u32>(steps + 4 * i) = 0u;
    const uint32_t item = items.address() + i * sizeof(EngineWorkItem);
    // The second argument runs through 0, 1 and 2, and the item's own step counter is its context.
    InitEngineWorkItem(item, static_cast<int32_t>(i % 3), GuestAddressOf<&TwoStepItem>(), steps + 4 * i);
    QueueEngineWorkItem(worker, item);
  }
  // Waits until all items have finished before the worker is destroyed; items and counters must
  // stay in place until then.
  gCounters.WaitUntil([] { return gItemsDone == static_cast<int>(kItems); });
  DestroyEngineWorker(worker);
  // Exactly 2 means that no item was lost, run too often or given another item's context.
  for (uint32_t i = 0; i < kItems; ++i) EXPECT_EQ(*GuestRecord<be_u32>(steps + 4 * i), 2u) << i;
  EXPECT_EQ(GuestRecord<EngineWorker>(worker)->thread, 0u);
}

TEST_F(EngineThreadTest, WakingAThreadedWorkerSetsItsEventOnlyWithWorkQueued) {
  EngineThreads().set_event = &CountedSetEvent;
  GuestStackScratch storage(kEngineWorkerSize);
  GuestStackScratch params(sizeof(WorkerParams));
  *GuestRecord<WorkerParams>(params.address()) = WorkerParams{kWorkerModeThreaded, 0u, 0u, 0u, 0u};
  const uint32_t worker = CreateEngineWorker(storage.address(), params.address());
  ASSERT_NE(worker, 0u);
  // Nothing is queued, so none of the ten wakes may set the event.
  for (int i = 0; i < 10; ++i) WakeEngineWorker(worker);
  EXPECT_EQ(gCounters.Read(gEventsSet), 0);
  // The item's first run asks to run again; its second run ends it.
  GuestStackScratch item(sizeof(EngineWorkItem) + 4);
  const uint32_t step = item.address() + sizeof(EngineWorkItem);
  *GuestRecord<be_u32>(step) = 0u;
  InitEngineWorkItem(item.address(), 0, GuestAddressOf<&TwoStepItem>(), step);
  QueueEngineWorkItem(worker, item.address());
  gCounters.WaitUntil([] { return gItemsDone == 1; });
  // How often the event is set depends on timing, so only the minimum is checked.
  EXPECT_GE(gCounters.Read(gEventsSet), 1);
  EXPECT_EQ(*GuestRecord<be_u32>(step), 2u);
  DestroyEngineWorker(worker);
}

TEST_F(EngineThreadTest, AFailedSetCreationKeepsTheEarlierThreadedWorkersUntilTheSetIsDestroyed) {
  EngineThreads().create_event = &FailingEvent;
  // Enough for two workers; the third one's event fails and ends the creation of the set.
  gEventsBeforeFailure = 2;
  EXPECT_EQ(CreateWorkerSet(kWorkerModeThreaded), kEngineErrorState);
  EXPECT_EQ(ReportTexts(),
            (std::vector<std::string>{Text(kTextEventNotCreated), Text(kTextSharedWorkerNotCreated)}));
  for (int32_t index = 0; index < kSharedWorkerCount; ++index) {
    const uint32_t worker = (*gSharedWorkers)[index];
    if (index >= 2) {
      EXPECT_EQ(worker, 0u) << index;
      continue;
    }
    // The failure does not undo the earlier workers. They are complete, with priority and
    // processor set, and stay until DestroyWorkerSet().
    ASSERT_NE(worker, 0u) << index;
    // The handle sits three records deep: engine worker, looping worker, thread record.
    const uint32_t thread = GuestRecord<LoopingWorker>(GuestRecord<EngineWorker>(worker)->thread)->thread;
    const uint32_t handle = GuestRecord<ThreadRecord>(thread)->handle;
    EXPECT_EQ(xapi::GetThreadPriority(handle), kSharedWorkerPriority) << index;
    EXPECT_EQ(GuestRecord<ThreadRecord>(thread)->processor, kEngineWorkerProcessor) << index;
  }
  DestroyWorkerSet();
  for (const be_u32& worker : *gSharedWorkers) EXPECT_EQ(worker, 0u);
  // Destroying the set clears the shared storage as well as the pointers into it.
  for (const uint8_t byte : *gSharedWorkerStorage) ASSERT_EQ(byte, 0u);
  EXPECT_EQ(*gSharedWorkerFlag, 0u);

  // The allowance of events is used up, so the real calls must return before another threaded
  // worker can be made.
  EngineThreads() = ConsoleEngineThreadCalls();
  ASSERT_EQ(CreateExtraWorker(kWorkerModeThreaded), 0);
  const uint32_t extra = GetExtraWorkerEntry(0);
  const uint32_t thread = GuestRecord<LoopingWorker>(GuestRecord<EngineWorker>(extra)->thread)->thread;
  EXPECT_EQ(xapi::GetThreadPriority(GuestRecord<ThreadRecord>(thread)->handle), kExtraWorkerPriority);
  DestroyExtraWorker();
  EXPECT_EQ(GetExtraWorkerEntry(0), 0u);
}

// Passes 1 MiB of counted bytes from a producer to a consumer thread through
// a locked 4 KiB ring in chunks of varying sizes; each side takes the
// longest contiguous span (maximum -1) and hands back what it did not use.
TEST_F(EngineThreadTest, AProducerAndAConsumerPassCountedBytesThroughALockedRing) {
  constexpr uint32_t kTotal = 1u << 20;
  constexpr uint32_t kCapacity = 4096;
  constexpr uint32_t kMirror = 512;
  GuestStackScratch desc(sizeof(ByteRingDesc));
  *GuestRecord<ByteRingDesc>(desc.address()) = ByteRingDesc{1u, kCapacity, kMirror, 16u, 0u};
  // The size comes from the same description that initialises the ring, so the two must not drift
  // apart.
  const uint32_t size = CalcSpanRingSize(desc.address());
  GuestStackScratch memory(size);
  const uint32_t ring = InitByteRing(desc.address(), memory.address(), size);
  ASSERT_NE(ring, 0u);

  std::atomic<bool> mismatch{false};
  // Both threads run this body. The side decides whether a span is free space to fill or readable
  // data to check, and the seed sets the sequence of chunk sizes.
  auto pass = [&](uint32_t side, uint32_t seed) {
    GuestThreadContext context;
    GuestStackScratch span(sizeof(EngineSpan));
    uint32_t done = 0;
    uint32_t chunk = seed;
    while (done < kTotal) {
      AcquireRingSpan(ring, side, kRingAnyLength, span.address());
      const EngineSpan got = *GuestRecord<EngineSpan>(span.address());
      // The ring is full for the producer or empty for the consumer. No span was obtained, so
      // there is nothing to hand back, and yielding lets the other side move on.
      if (got.length == 0u) {
        std::this_thread::yield();
        continue;
      }
      chunk = chunk * 1103515245u + 12345u;
      // The random part gives 1 to 700, cut to the span and to what is left. All three are at
      // least 1 here, so each pass makes progress and the total is hit exactly.
      const uint32_t count = std::min<uint32_t>({got.length, (chunk >> 16) % 700u + 1u, kTotal - done});
      uint8_t* bytes = GuestRecord<uint8_t>(got.position);
      for (uint32_t i = 0; i < count; ++i) {
        // The value depends on the position in the whole stream, not in the ring: byte 100 is 700
        // modulo 256, or 188. Both sides compute it independently.
        const uint8_t expected = static_cast<uint8_t>((done + i) * 7u);
        if (side == kRingSideFree) {
          bytes[i] = expected;
        } else if (bytes[i] != expected) {
          mismatch = true;
        }
      }
      done += count;
      if (side == kRingSideFree) {
        SplitRingSpanForward(ring, span.address(), count);
      } else {
        SplitRingSpanBackward(ring, span.address(), count);
      }
    }
  };
  // Different seeds give the two sides different chunk sizes, so their spans do not line up.
  std::thread producer(pass, kRingSideFree, 1u);
  std::thread consumer(pass, kRingSideReadable, 2u);
  producer.join();
  consumer.join();
  EXPECT_FALSE(mismatch.load());
  const ByteRing& record = *GuestRecord<ByteRing>(ring);
  // This counts the bytes passed in total, 256 times the capacity, and does not wrap with the
  // ring.
  EXPECT_EQ(record.committed_readable, kTotal);
  // With the same number of bytes read as written, nothing is left to read and the full capacity
  // is free again.
  EXPECT_EQ(GetRingAvailable(ring, kRingSideReadable), 0u);
  EXPECT_EQ(GetRingAvailable(ring, kRingSideFree), kCapacity);
  EXPECT_EQ(Passed(), 0u);
  // The lock is cleared while the scratch memory under the ring is still held.
  ClearLock(record.lock);
}

}  // namespace
}  // namespace korvend::soundengine::test
