// The engine update worker: the pass and its owner's brackets run by hand,
// creation failures, and with real threads the coalescing of wakes and the
// tick's pace. Waits are on conditions; the one timing bound is generous.
// Runs under ThreadSanitizer (scripts/test-tsan).

#include "soundengine/core/engine_thread.h"
#include "soundengine/core/update_worker.h"
#include "tests/soundengine/dsp_fixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korvend::soundengine::test {
namespace {

using Clock = std::chrono::steady_clock;

// Guards the call list, pass times, hold flag and pass counters below, which worker threads write.
// Tests that hold the threads back run the pass themselves and read the call list without it.
std::mutex gOwnerLock;
std::condition_variable gOwnerChanged;
std::vector<int> gOwnerCalls;
std::vector<Clock::time_point> gPassTimes;
bool gHoldPass = false;   // the pass waits in slot 1 while set
int gPassesEntered = 0;
int gPassesDone = 0;

void Record(int slot) {
  std::lock_guard lock(gOwnerLock);
  gOwnerCalls.push_back(slot);
}
// Counts and announces the pass before it waits, so a test can tell that a pass is inside. The
// wait gives up gOwnerLock, which lets the test clear gHoldPass; it must notify afterwards or the
// pass sleeps on.
void OwnerOuterEnter(uint32_t) {
  std::unique_lock lock(gOwnerLock);
  gOwnerCalls.push_back(1);
  ++gPassesEntered;
  gPassTimes.push_back(Clock::now());
  gOwnerChanged.notify_all();
  gOwnerChanged.wait(lock, [] { return !gHoldPass; });
}
void OwnerOuterLeave(uint32_t) {
  std::lock_guard lock(gOwnerLock);
  gOwnerCalls.push_back(2);
  ++gPassesDone;
  gOwnerChanged.notify_all();
}
void OwnerInnerEnter(uint32_t) { Record(3); }
void OwnerInnerLeave(uint32_t) { Record(4); }

constexpr GuestFunctionDef kOwnerFunctions[] = {GUEST_FUNCTION(OwnerOuterEnter), GUEST_FUNCTION(OwnerOuterLeave),
                                                GUEST_FUNCTION(OwnerInnerEnter), GUEST_FUNCTION(OwnerInnerLeave)};

// Platform call counters.
std::mutex gCallLock;
std::vector<uint32_t> gClosedHandles;
std::vector<uint32_t> gEventHandles;
int gThreadsMade = 0;
// Number of the thread creation that fails, counted from 1. With 2 the first thread is real and
// the second returns 0; with 0 none fails, as the count is already 1 at the first comparison.
int gFailThreadAt = 0;

uint32_t CountedCreateEvent() {
  // The wrappers call the console table directly. Going through EngineThreads() would lead back to
  // the wrapper installed there.
  const uint32_t handle = ConsoleEngineThreadCalls().create_event();
  std::lock_guard lock(gCallLock);
  gEventHandles.push_back(handle);
  return handle;
}
uint32_t CountedCloseHandle(uint32_t handle) {
  {
    std::lock_guard lock(gCallLock);
    gClosedHandles.push_back(handle);
  }
  return ConsoleEngineThreadCalls().close_handle(handle);
}
uint32_t FailingCreateThread(uint32_t start, uint32_t parameter) {
  {
    std::lock_guard lock(gCallLock);
    if (++gThreadsMade == gFailThreadAt) return 0;
  }
  return ConsoleEngineThreadCalls().create_thread(start, parameter);
}
uint32_t NoEvent() { return 0; }
// The tick's 16 ms sleep lasts a second, so that only explicit wakes run passes.
void SlowTickSleep(uint32_t milliseconds) {
  ConsoleEngineThreadCalls().sleep(milliseconds == kUpdateTickMilliseconds ? 1000u : milliseconds);
}

class UpdateWorkerTest : public DspTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kOwnerFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    gOwnerCalls.clear();
    gPassTimes.clear();
    gHoldPass = false;
    gPassesEntered = gPassesDone = 0;
    gClosedHandles.clear();
    gEventHandles.clear();
    gThreadsMade = gFailThreadAt = 0;
    EngineThreads().close_handle = &CountedCloseHandle;
    EngineThreads().create_event = &CountedCreateEvent;
    EngineThreads().create_thread = &FailingCreateThread;
    // Word 0 holds the table's address and the table follows at offset 4. Its slots 0 to 4 take 20
    // bytes, 24 in all; slot 0 is left unset.
    owner_ = Scratch(24);
    const uint32_t table = owner_ + 4;
    GuestRecord<be_u32>(owner_)[0] = table;
    be_u32* slots = GuestRecord<be_u32>(table);
    slots[1] = GuestAddressOf<&OwnerOuterEnter>();
    slots[2] = GuestAddressOf<&OwnerOuterLeave>();
    slots[3] = GuestAddressOf<&OwnerInnerEnter>();
    slots[4] = GuestAddressOf<&OwnerInnerLeave>();
  }
  void TearDown() override {
    // Both the hold and the call table outlive a test, so they are put back for the next one.
    HoldEngineUpdateThreads(false);
    EngineThreads() = ConsoleEngineThreadCalls();
  }
  static EngineUpdateWorker& Worker(uint32_t worker) { return *GuestRecord<EngineUpdateWorker>(worker); }
  // The predicate runs with gOwnerLock held and may read the counters directly. It must not call
  // PassesDone, which would lock the same mutex again. There is no timeout, so a pass that never
  // comes hangs the test.
  template <typename Predicate>
  static void WaitUntil(Predicate done) {
    std::unique_lock lock(gOwnerLock);
    gOwnerChanged.wait(lock, done);
  }
  static int PassesDone() {
    std::lock_guard lock(gOwnerLock);
    return gPassesDone;
  }

  uint32_t owner_ = 0;
};

TEST_F(UpdateWorkerTest, APassBracketsItsWorkWithTheOwnersSlotsInOrder) {
  HoldEngineUpdateThreads(true);
  const uint32_t worker = CreateEngineUpdateWorker(heap_, owner_);
  ASSERT_NE(worker, 0u);
  EXPECT_NE(Worker(worker).event, 0u);
  // Held threads are not created at all, while the event is, so the pass can be run from the
  // test's own thread.
  EXPECT_EQ(Worker(worker).updateThread, 0u);
  EXPECT_EQ(Worker(worker).children.count, 0u);
  EXPECT_EQ(RunEngineUpdatePass(worker), 0u);
  // The outer pair, slots 1 and 2, encloses the inner pair, 3 and 4.
  EXPECT_EQ(gOwnerCalls, (std::vector<int>{1, 3, 4, 2}));
  DestroyEngineUpdateWorker(worker);
}

TEST_F(UpdateWorkerTest, ChildrenAreListedThroughTheirNodeAfterTheFirstWord) {
  HoldEngineUpdateThreads(true);
  const uint32_t worker = CreateEngineUpdateWorker(heap_, owner_);
  const uint32_t first = Scratch(16), second = Scratch(16);
  AddEngineUpdateChild(worker, first);
  AddEngineUpdateChild(worker, second);
  // The list stores the address of the node inside a child, so the offset has to be added when
  // comparing with the child's address.
  EXPECT_EQ(Worker(worker).children.head, first + kUpdateChildNodeOffset);
  EXPECT_EQ(Worker(worker).children.tail, second + kUpdateChildNodeOffset);
  RunEngineUpdatePass(worker);
  RemoveEngineUpdateChild(worker, first);
  EXPECT_EQ(Worker(worker).children.head, second + kUpdateChildNodeOffset);
  EXPECT_EQ(Worker(worker).children.count, 1u);
  RemoveEngineUpdateChild(worker, 0);
  EXPECT_EQ(gSeenReports.size(), 1u) << "a null child is reported";
  DestroyEngineUpdateWorker(worker);
}

TEST_F(UpdateWorkerTest, CreationFailuresStopWhatWasMadeAndFreeTheBlock) {
  const int32_t before = HeapUsed();
  EngineThreads().create_event = &NoEvent;
  EXPECT_EQ(CreateEngineUpdateWorker(heap_, owner_), 0u);
  EXPECT_EQ(HeapUsed(), before);
  // The event comes first, so its failure leaves no handle to close.
  EXPECT_TRUE(gClosedHandles.empty());

  EngineThreads().create_event = &CountedCreateEvent;
  gFailThreadAt = 2;  // the tick thread
  EXPECT_EQ(CreateEngineUpdateWorker(heap_, owner_), 0u);
  EXPECT_EQ(HeapUsed(), before);
  ASSERT_EQ(gEventHandles.size(), 1u);
  ASSERT_EQ(gClosedHandles.size(), 2u) << "the update thread and the event";
  EXPECT_NE(gClosedHandles[0], gEventHandles[0]) << "the thread is stopped before the event goes";
  EXPECT_EQ(gClosedHandles[1], gEventHandles[0]);
}

TEST_F(UpdateWorkerTest, DestroyingAWorkerWithNothingStartedOnlyFreesTheBlock) {
  HoldEngineUpdateThreads(true);
  const int32_t before = HeapUsed();
  const uint32_t worker = CreateEngineUpdateWorker(heap_, owner_);
  // Stopping first and then clearing the record leaves the destroy calls nothing to close. The
  // second one shows that a worker of 0 is accepted.
  StopEngineUpdateThreads(worker);
  gClosedHandles.clear();
  DestroyEngineUpdateWorker(worker);
  DestroyEngineUpdateWorker(0);
  EXPECT_TRUE(gClosedHandles.empty());
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(UpdateWorkerTest, WakesDuringAPassCauseAtMostOneMorePass) {
  // Must be in place before the worker is created, because its threads start there and a normal
  // tick would add passes of its own.
  EngineThreads().sleep = &SlowTickSleep;
  const uint32_t worker = CreateEngineUpdateWorker(heap_, owner_);
  ASSERT_NE(worker, 0u);
  {
    std::lock_guard lock(gOwnerLock);
    gHoldPass = true;
  }
  WakeEngineUpdateWorker(worker);
  WaitUntil([] { return gPassesEntered == 1; });
  // The first pass is held in slot 1 during these ten wakes. They merge into one further pass,
  // which makes two in total.
  for (int i = 0; i < 10; ++i) WakeEngineUpdateWorker(worker);
  {
    std::lock_guard lock(gOwnerLock);
    gHoldPass = false;
    gOwnerChanged.notify_all();
  }
  WaitUntil([] { return gPassesDone == 2; });
  // Gives a third pass time to show itself; 50 ms is well below the stretched tick of 1000 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(PassesDone(), 2);
  DestroyEngineUpdateWorker(worker);
}

TEST_F(UpdateWorkerTest, TheTickRunsAPassAboutEvery16Milliseconds) {
  const uint32_t worker = CreateEngineUpdateWorker(heap_, owner_);
  ASSERT_NE(worker, 0u);
  WaitUntil([] { return gPassesDone >= 6; });
  // Done before taking gOwnerLock, since a pass still under way needs that lock to finish.
  DestroyEngineUpdateWorker(worker);
  std::lock_guard lock(gOwnerLock);
  for (size_t i = 1; i < gPassTimes.size(); ++i) {
    // Limits the gap between pass starts to the tick plus 100 ms, 116 ms for a tick of 16. There
    // is no lower limit, so passes close together are accepted.
    EXPECT_LT(gPassTimes[i] - gPassTimes[i - 1], std::chrono::milliseconds(kUpdateTickMilliseconds + 100)) << i;
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
