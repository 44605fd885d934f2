// Engine workers and the worker set without threads (mode 0): the order
// items run in, one item per wake, requeueing, dropped items, and the set's
// lookups.

#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/engine_worker.h"
#include "soundengine/core/worker_set.h"
#include "tests/soundengine/engine_fixture.h"

namespace korvend::soundengine::test {
namespace {

// What each item answers on its runs (the last answer repeats), by context.
struct Script {
  // Appended to gRunOrder on each run, so the order of runs can be checked as plain text such as
  // "bca".
  char id;
  std::vector<uint32_t> results;
  size_t runs = 0;
};
// The index here is the item's context. Item takes it before adding the script, and SetUp clears
// the list, so the first item of a test has context 0.
std::vector<Script> gScripts;
std::string gRunOrder;
int gPlatformCalls = 0;

uint32_t ScriptedItem(uint32_t context) {
  Script& script = gScripts[context];
  gRunOrder += script.id;
  // With results {kWorkRunNext, kWorkDone} the first run gives step 0 and the second and later
  // runs give step 1. The list must not be empty: size() - 1 would wrap round and the index would
  // run past the end.
  const size_t step = std::min(script.runs++, script.results.size() - 1);
  return script.results[step];
}

constexpr GuestFunctionDef kWorkerFunctions[] = {GUEST_FUNCTION(ScriptedItem)};

// The comma expression counts the call and answers 0. These four functions replace the platform's
// thread calls, so a count still at 0 shows that mode 0 made no thread or event and set no
// priority or processor.
uint32_t CountedThread(uint32_t, uint32_t) { return ++gPlatformCalls, 0u; }
uint32_t CountedEvent() { return ++gPlatformCalls, 0u; }
uint32_t CountedPriority(uint32_t, int32_t) { return ++gPlatformCalls, 0u; }
uint32_t CountedProcessor(uint32_t, uint32_t) { return ++gPlatformCalls, 0u; }

// Holds one worker and up to eight items in guest memory. The scripts, the run order and the call
// count are globals because ScriptedItem is a free function given nothing but its context, so
// SetUp must empty them before each test.
class EngineWorkerTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kWorkerFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    gScripts.clear();
    gRunOrder.clear();
    gPlatformCalls = 0;
    EngineThreads().create_thread = &CountedThread;
    EngineThreads().create_event = &CountedEvent;
    EngineThreads().set_thread_priority = &CountedPriority;
    EngineThreads().set_thread_processor = &CountedProcessor;
  }
  // EngineThreads() is shared state that outlives the test, so the counting calls must not stay in
  // it.
  void TearDown() override { EngineThreads() = ConsoleEngineThreadCalls(); }

  // The worker is built in storage_, so a test can have one at a time and must destroy it before
  // making another.
  uint32_t MakeWorker() {
    *GuestRecord<WorkerParams>(params_.address()) = WorkerParams{kWorkerModeSynchronous, 0u, 0u, 0u, 0u};
    return CreateEngineWorker(storage_.address(), params_.address());
  }
  // A scripted item with its priority, in the test's item storage.
  uint32_t Item(char id, int32_t priority, std::vector<uint32_t> results) {
    const uint32_t index = static_cast<uint32_t>(gScripts.size());
    gScripts.push_back({id, std::move(results)});
    // Items lie end to end in items_: the third has index 2 and starts two item sizes in. A ninth
    // item in one test would lie past the storage.
    const uint32_t item = items_.address() + index * sizeof(EngineWorkItem);
    InitEngineWorkItem(item, priority, GuestAddressOf<&ScriptedItem>(), index);
    return item;
  }

  GuestStackScratch storage_{kEngineWorkerSize};
  GuestStackScratch params_{sizeof(WorkerParams)};
  GuestStackScratch items_{8 * sizeof(EngineWorkItem)};
};

// A synchronous worker must come out with its queue ready and its event and thread left at 0.
TEST_F(EngineWorkerTest, ASynchronousWorkerHasAQueueAndNoThread) {
  const uint32_t worker = MakeWorker();
  ASSERT_EQ(worker, storage_.address());
  const EngineWorker& record = *GuestRecord<EngineWorker>(worker);
  // The queue sits at the very start of the worker, so both have the same address.
  EXPECT_EQ(record.queue, worker);
  // The lock is placed at the first 8-byte boundary at or after worker + 4. A worker at 0x1000 has
  // it at 0x1008, and so does one at 0x1004.
  EXPECT_EQ(record.queue_storage.lock, (worker + 4u + 7u) & ~7u);
  EXPECT_EQ(record.queue_storage.list_pointer, worker + offsetof(WorkQueue, list));
  EXPECT_EQ(record.event, 0u);
  EXPECT_EQ(record.thread, 0u);
  EXPECT_EQ(gPlatformCalls, 0);
  const uint32_t item = Item('a', 4, {kWorkDone});
  const EngineWorkItem& fields = *GuestRecord<EngineWorkItem>(item);
  // Lists hold the address of the link, so the owner field is the way back from a link to its
  // item.
  EXPECT_EQ(fields.link.owner, item);
  EXPECT_EQ(fields.link.priority, 4);
  EXPECT_EQ(fields.context, 0u);
  DestroyEngineWorker(worker);
}

TEST_F(EngineWorkerTest, QueueingRunsNothingAndEachWakeRunsOneItemByPriority) {
  const uint32_t worker = MakeWorker();
  QueueEngineWorkItem(worker, Item('a', 1, {kWorkDone}));
  QueueEngineWorkItem(worker, Item('b', 3, {kWorkDone}));
  QueueEngineWorkItem(worker, Item('c', 3, {kWorkDone}));
  EXPECT_EQ(gRunOrder, "");
  // The strings add up over the wakes. Items b and c share priority 3 and run in the order they
  // were queued, then a with priority 1. The fourth wake finds an empty queue and changes nothing.
  for (const char* expected : {"b", "bc", "bca", "bca"}) {
    WakeEngineWorker(worker);
    EXPECT_EQ(gRunOrder, expected);
  }
  EXPECT_EQ(RunEngineWorkerItem(worker), 0u);
  DestroyEngineWorker(worker);
}

// The two requeueing answers differ in where the item waits: the next slot is taken whatever the
// priorities in the list, while an item put back in the list is still chosen by priority.
TEST_F(EngineWorkerTest, RunAgainTakesTheNextSlotAndQueueAgainTheFrontOfTheList) {
  const uint32_t worker = MakeWorker();
  QueueEngineWorkItem(worker, Item('a', 1, {kWorkRunNext, kWorkDone}));
  WakeEngineWorker(worker);
  QueueEngineWorkItem(worker, Item('b', 5, {kWorkDone}));
  WakeEngineWorker(worker);  // the next slot runs before the higher priority
  WakeEngineWorker(worker);
  EXPECT_EQ(gRunOrder, "aab");

  gRunOrder.clear();
  // Items c and d have equal priority, so the place in the list decides. Put back at the front, c
  // runs again before d; at the back the order would be "cdc".
  QueueEngineWorkItem(worker, Item('c', 3, {kWorkQueueAgain, kWorkDone}));
  QueueEngineWorkItem(worker, Item('d', 3, {kWorkDone}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RunEngineWorkerItem(worker), 1u);
  EXPECT_EQ(gRunOrder, "ccd");
  DestroyEngineWorker(worker);
}

TEST_F(EngineWorkerTest, DestroyingAWorkerDropsItsQueuedItemsUnrun) {
  const uint32_t worker = MakeWorker();
  QueueEngineWorkItem(worker, Item('a', 1, {kWorkDone}));
  QueueEngineWorkItem(worker, Item('b', 2, {kWorkDone}));
  DestroyEngineWorker(worker);
  EXPECT_EQ(gRunOrder, "");
  // The worker's memory belongs to storage_, so it can still be read after the worker is
  // destroyed.
  const uint8_t* bytes = GuestRecord<uint8_t>(worker);
  for (uint32_t i = 0; i < kEngineWorkerSize; ++i) ASSERT_EQ(bytes[i], 0u) << i;
}

TEST_F(EngineWorkerTest, TheHighestPriorityLeavesTheListAndTheLastLinkIsFoundAgain) {
  GuestStackScratch list(sizeof(WorkLinkList));
  ASSERT_EQ(InitLinkList(list.address()), list.address());
  // The list functions take the address of the link inside the item, not of the item.
  const uint32_t a = Item('a', 2, {kWorkDone}) + offsetof(EngineWorkItem, link);
  const uint32_t b = Item('b', 7, {kWorkDone}) + offsetof(EngineWorkItem, link);
  const uint32_t c = Item('c', 7, {kWorkDone}) + offsetof(EngineWorkItem, link);
  EXPECT_EQ(PopHighestPriorityLink(list.address()), 0u);
  PushLinkBack(list.address(), a);
  PushLinkBack(list.address(), b);
  PushLinkBack(list.address(), c);
  // A live view of the guest record, so the later checks see what each push and pop changed.
  const WorkLinkList& fields = *GuestRecord<WorkLinkList>(list.address());
  EXPECT_EQ(fields.last, c);
  EXPECT_EQ(PopHighestPriorityLink(list.address()), b);
  // A pop forgets the last link even though c is still at the end. The next push to the back must
  // then walk from the first link to find c.
  EXPECT_EQ(fields.last, 0u);
  PushLinkBack(list.address(), b);  // found by walking: after c
  EXPECT_EQ(GuestRecord<WorkLink>(c)->next, b);
  const uint32_t d = Item('d', 9, {kWorkDone}) + offsetof(EngineWorkItem, link);
  PushLinkFront(list.address(), d);
  EXPECT_EQ(fields.first, d);
  EXPECT_EQ(PopHighestPriorityLink(list.address()), d);
  // The list is now a, c, b. Both c and b have priority 7, and c goes first because it stands
  // nearer the front.
  EXPECT_EQ(PopHighestPriorityLink(list.address()), c);
  EXPECT_EQ(PopHighestPriorityLink(list.address()), b);
  EXPECT_EQ(PopHighestPriorityLink(list.address()), a);
  EXPECT_EQ(fields.first, 0u);
}

class WorkerSetTest : public EngineWorkerTest {
 protected:
  // The workers go first, while the counting calls are still in place. Some tests have already
  // destroyed the set or the extra worker, so both calls must also work when there is nothing left
  // to destroy.
  void TearDown() override {
    DestroyWorkerSet();
    DestroyExtraWorker();
    EngineWorkerTest::TearDown();
  }
};

TEST_F(WorkerSetTest, ModeZeroMakesWorkersWithoutThreadsOrPlatformCalls) {
  ASSERT_EQ(CreateWorkerSet(kWorkerModeSynchronous), 0);
  ASSERT_EQ(CreateExtraWorker(kWorkerModeSynchronous), 0);
  EXPECT_EQ(gPlatformCalls, 0);
  EXPECT_EQ(*gSharedWorkerFlag, 1u);
  for (int32_t index = 0; index < kSharedWorkerCount; ++index) {
    const uint32_t worker = GetSetWorker(index);
    EXPECT_EQ(worker, gSharedWorkerStorage.address() + index * kEngineWorkerSize) << index;
    EXPECT_EQ(GuestRecord<EngineWorker>(worker)->thread, 0u);
    EXPECT_EQ(GuestRecord<EngineWorker>(worker)->params.mode, kWorkerModeSynchronous);
  }
  EXPECT_EQ(GetExtraWorkerEntry(0), gExtraWorkerStorage.address());
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(WorkerSetTest, IndexesOutsideTheSetOrTheTableAnswerZero) {
  ASSERT_EQ(CreateWorkerSet(kWorkerModeSynchronous), 0);
  ASSERT_EQ(CreateExtraWorker(kWorkerModeSynchronous), 0);
  EXPECT_EQ(GetSetWorker(5), 0u);
  EXPECT_EQ(GetSetWorker(-1), 0u);
  // Both bad indexes report the same text, which ends in the name of result code -2 and does not
  // give the index.
  const std::string coded = Text(kTextBadSetWorkerIndex) + ": " + EngineTextAt(ResultCodeNameOf(-2));
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{coded, coded}));
  EXPECT_EQ(GetSetWorker(4), gSharedWorkerStorage.address() + 4 * kEngineWorkerSize);
  EXPECT_EQ(GetExtraWorkerEntry(1), gAuxiliaryArea.address());
  EXPECT_EQ(GetAuxiliaryEntry(0), gAuxiliaryArea.address());
  for (const int32_t index : {2, -1, 100}) EXPECT_EQ(GetExtraWorkerEntry(index), 0u) << index;
  // Auxiliary entry 0 is extra entry 1, so counting back to -1 would reach the extra worker. It
  // must answer 0 instead.
  for (const int32_t index : {1, -1, -2}) EXPECT_EQ(GetAuxiliaryEntry(index), 0u) << index;
  DestroyExtraWorker();
  EXPECT_EQ(GetExtraWorkerEntry(0), 0u);
  EXPECT_EQ(GetAuxiliaryEntry(0), 0u);
  EXPECT_EQ(*gExtraWorkerFlag, 0u);
}

// Waking the set goes by worker index, not by the order of queueing: a on worker 0 runs before e
// on worker 4. Item b stays queued because a wake runs one item per worker, and x waits because
// the extra worker is not part of the set.
TEST_F(WorkerSetTest, WakingTheSetRunsOneItemOnEachWorker) {
  ASSERT_EQ(CreateWorkerSet(kWorkerModeSynchronous), 0);
  ASSERT_EQ(CreateExtraWorker(kWorkerModeSynchronous), 0);
  QueueWorkerItem(GetSetWorker(4), Item('e', 0, {kWorkDone}));
  QueueWorkerItem(GetSetWorker(0), Item('a', 0, {kWorkDone}));
  QueueWorkerItem(GetSetWorker(0), Item('b', 0, {kWorkDone}));
  QueueWorkerItem(GetExtraWorkerEntry(0), Item('x', 0, {kWorkDone}));
  EXPECT_EQ(gRunOrder, "");
  WakeWorkerSet();
  EXPECT_EQ(gRunOrder, "ae");
  WakeExtraWorker();
  EXPECT_EQ(gRunOrder, "aex");
  DestroyWorkerSet();
  for (const be_u32& worker : *gSharedWorkers) EXPECT_EQ(worker, 0u);
  // With the set destroyed this wake must do nothing. Item b was dropped with its worker and does
  // not run.
  WakeWorkerSet();
  EXPECT_EQ(gRunOrder, "aex");
}

}  // namespace
}  // namespace korvend::soundengine::test
