// The draw queue: construction and exit reset, the node pool and its bit
// search, linking records into the pass lists, the record and node limits,
// the alternate lists and the frame resets.

#include "game/sprites/image_constants_sprite_queue.h"
#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_draw_params.h"
#include "tests/game/sprites/sprite_queue_fixture.h"
#include "tests/support/log_recorder.h"

#include <cstring>

namespace korvend::sprites::test {
namespace {

using SpriteQueueTest = SpriteQueueFixture;

// Marks every node as taken without linking any, so the pool is dry while all lists stay empty.
// Bytes of 0xFF give full words in either byte order.
void FillPool() { std::memset(static_cast<void*>(gSpriteNodePool->bitmap), 0xFF, sizeof(SpriteNodePool::bitmap)); }

TEST_F(SpriteQueueTest, ConstructionEmptiesEveryListUnderTheListClassAndDestroyAndExitPutTheBaseClassBack) {
  // ListRecords also checks the head, the sentinel's links and the count, so an empty result means
  // a well-formed empty list and not just a missing first node.
  for (const SpriteList* lists : {Queue().primary_lists, Queue().alternate_lists}) {
    for (int32_t k = 0; k < kSpriteListCount; ++k) {
      ASSERT_EQ(lists[k].class_table, kSpriteListClass.address()) << k;
      ASSERT_TRUE(ListRecords(lists[k]).empty()) << k;
    }
  }
  const GuestPtr<SpriteList> destroyed = GuestPtrTo(&PrimaryList(9));
  // List 9 is destroyed on its own first, so the exit reset below also meets a list that is
  // already under the base class.
  EXPECT_EQ(SpriteListDestroy(destroyed, 0), destroyed.address());
  EXPECT_EQ(destroyed->class_table, kSpriteListBaseClass.address());
  SpriteListsExitReset();
  for (int32_t k = 0; k < kSpriteListCount; ++k) {
    ASSERT_EQ(PrimaryList(k).class_table, kSpriteListBaseClass.address()) << k;
    ASSERT_EQ(AlternateList(k).class_table, kSpriteListBaseClass.address()) << k;
  }
  // The base class keeps the operations: a list stays usable after exit.
  EXPECT_TRUE(SpriteListPushBack(GuestPtrTo(&PrimaryList(3)), 0x1234u));
  EXPECT_EQ(ListRecords(PrimaryList(3)), std::vector<uint32_t>{0x1234u});
}

TEST_F(SpriteQueueTest, FindFirstClearBitSearchesThePoolMapFromTheStart) {
  const uint32_t bitmap = GuestPtrTo(gSpriteNodePool->bitmap).address();
  FillPool();
  EXPECT_EQ(FindFirstClearBit(bitmap, 0), -1) << "all set";
  // Bits count from the low end of each word, so this clears bit 31 of the last of 160 words: 159
  // * 32 + 31 = 5119.
  gSpriteNodePool->bitmap[kSpriteNodeBitmapWords - 1] = 0x7FFFFFFFu;
  EXPECT_EQ(FindFirstClearBit(bitmap, 0), 5119) << "only the last bit clear";
  // 5120 is the first index after the map, and a start there or below zero must yield -1 without a
  // search.
  EXPECT_EQ(FindFirstClearBit(bitmap, 5120), -1) << "start past the map";
  EXPECT_EQ(FindFirstClearBit(bitmap, -1), -1) << "negative start";

  gSpriteNodePool->bitmap[1] = ~((1u << 1) | (1u << 9));  // bits 33 and 41 clear
  EXPECT_EQ(FindFirstClearBit(bitmap, 0), 33);
  // The start bit itself is a candidate, so a caller looking for the next clear bit has to pass
  // the last result plus one.
  EXPECT_EQ(FindFirstClearBit(bitmap, 33), 33);
  EXPECT_EQ(FindFirstClearBit(bitmap, 34), 41) << "start inside a word skips the bits below it";
  // Nothing is clear between 41 and the last bit, so the search has to leave word 1 and cross the
  // full words behind it.
  EXPECT_EQ(FindFirstClearBit(bitmap, 42), 5119) << "later words";
}

TEST_F(SpriteQueueTest, PoolHandsOutTheLowestFreeNodeAndTakesBackOnlyItsOwn) {
  const GuestPtr<SpriteNodePool> pool = GuestPtrTo(gSpriteNodePool.get());
  // Forty nodes go past the first 32-bit word of the map, so the search also has to step into the
  // second.
  for (int32_t i = 0; i < 40; ++i) ASSERT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(i)) << i;
  const GuestPtr<SpriteList> list = GuestPtrTo(&PrimaryList(0));
  // Nodes 0 to 39 are taken at this point. Once 7 is freed the next request must return it, not
  // node 40.
  FreeSpriteListNode(list, NodeAddress(7));
  EXPECT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(7));

  // With every bit set, a free that wrongly accepted a foreign address would clear one and lower
  // the count checked below.
  FillPool();
  EXPECT_EQ(SpriteNodePoolAlloc(pool), 0u) << "dry pool";
  // One past the last node, an address below the pool, null, and a record, which lies in the queue
  // state and not in the pool.
  const uint32_t foreign[] = {NodeAddress(kSpriteNodeCount), kSpriteNodePoolAddress - 12, 0u, RecordAddress(0)};
  for (uint32_t node : foreign) FreeSpriteListNode(list, node);
  EXPECT_EQ(NodesInUse(), kSpriteNodeCount) << "a node from outside the pool changes nothing";
}

// The pool remembers where its full words end; a map changed behind its back
// must still give the lowest free node.
TEST_F(SpriteQueueTest, PoolFindsTheLowestFreeNodeAfterItsMapIsChangedDirectly) {
  const GuestPtr<SpriteNodePool> pool = GuestPtrTo(gSpriteNodePool.get());
  // A hundred nodes fill words 0 to 2 and four bits of word 3, so the remembered end of the full
  // words lies well past the start when the map is wiped.
  for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(i)) << i;
  std::memset(static_cast<void*>(gSpriteNodePool->bitmap), 0, sizeof(SpriteNodePool::bitmap));
  EXPECT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(0)) << "map wiped";

  // Starts at 1 because node 0 was handed out just above.
  for (int32_t i = 1; i < 100; ++i) ASSERT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(i)) << i;
  // Words 0 to 2 are already full from the allocations, 96 nodes. Filling the rest and clearing
  // bit 5 of word 0 leaves one free node, far below the remembered position; after it the pool
  // must report dry, not search again from a stale place.
  for (int32_t w = 3; w < kSpriteNodeBitmapWords; ++w) gSpriteNodePool->bitmap[w] = 0xFFFFFFFFu;
  gSpriteNodePool->bitmap[0] = ~(1u << 5);
  EXPECT_EQ(SpriteNodePoolAlloc(pool), NodeAddress(5)) << "only a low bit cleared, the rest full";
  EXPECT_EQ(SpriteNodePoolAlloc(pool), 0u) << "dry";
}

TEST_F(SpriteQueueTest, RecordsJoinListPassTimesThirtyTwoPlusBucketOfEachPassBit) {
  struct Case {
    const char* name;
    uint32_t mask;
    uint8_t bucket;
    uint32_t use_alt;
    std::vector<int32_t> primary;
    std::vector<int32_t> alternate;
  };
  // Mask 0x81 has bits 0 and 7, so bucket 5 gives lists 0 * 32 + 5 = 5 and 7 * 32 + 5 = 229. Mask
  // 0x06 with bucket 31 gives 32 + 31 = 63 and 64 + 31 = 95, in the alternate array only.
  const Case cases[] = {
      {"defaults", 1u, 16, 0, {16}, {}},
      {"passes 0 and 7", 0x81u, 5, 0, {5, 229}, {}},
      {"alternate", 0x06u, 31, 1, {}, {63, 95}},
      {"no pass", 0u, 3, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the lists of the case before and restores the default parameters, so it has to come
    // ahead of setting the mask and the bucket.
    SpriteResetDrawParams();
    Queue().params.pass_mask = c.mask;
    SpriteSetParamByteA(c.bucket);
    // Taken after the parameters are set, because TakeCallbackRecord copies the current bucket
    // into the record.
    const uint32_t record = TakeCallbackRecord();
    SpriteAppendToLists(GuestPtr<SpriteRecord>(record), c.use_alt);
    EXPECT_EQ(NonEmptyLists(Queue().primary_lists), c.primary);
    EXPECT_EQ(NonEmptyLists(Queue().alternate_lists), c.alternate);
    for (int32_t k : c.primary) EXPECT_EQ(ListRecords(PrimaryList(k)), std::vector<uint32_t>{record});
    for (int32_t k : c.alternate) EXPECT_EQ(ListRecords(AlternateList(k)), std::vector<uint32_t>{record});
  }
}

TEST_F(SpriteQueueTest, BucketOutsideThePassIsNotLinkedAndIsLogged) {
  korvend::test::LogRecorder log;
  // Valid buckets are 0 to 31. In pass 0, bucket 32 would work out as list 32, which is bucket 0
  // of pass 1, so the record must be left out rather than land in another pass.
  SpriteSetParamByteA(32);
  SpriteAppendToLists(GuestPtr<SpriteRecord>(TakeCallbackRecord()), 0);
  EXPECT_TRUE(NonEmptyLists(Queue().primary_lists).empty());
  // The refusal must not cost a node either.
  EXPECT_EQ(NodesInUse(), 0);
  EXPECT_EQ(GetSpriteQueueDrops().buckets, 1);
  EXPECT_EQ(log.Texts("sprites", spdlog::level::warn).size(), 1u);
}

TEST_F(SpriteQueueTest, RequestsPastTheLastRecordAreDroppedAndWarnedOncePerFrame) {
  korvend::test::LogRecorder log;
  for (int32_t n = 0; n < kSpriteRecordCount; ++n) ASSERT_EQ(SpriteAllocRecord(), RecordAddress(n)) << n;
  SpriteRecord& last = Queue().records[kSpriteRecordCount - 1];
  // A marker: if a request past the end handed out the last record again, a caller could overwrite
  // this value.
  last.depth = 7.0f;
  EXPECT_EQ(SpriteAllocRecord(), 0u);
  EXPECT_EQ(SpriteAllocRecord(), 0u);
  EXPECT_EQ(Queue().records_used, kSpriteRecordCount);
  EXPECT_EQ(last.depth, 7.0f) << "the last record is not reused";
  // Each refused request is counted, while the log gets a single line for both.
  EXPECT_EQ(GetSpriteQueueDrops().records, 2);
  EXPECT_EQ(log.Texts("sprites", spdlog::level::warn).size(), 1u);

  // The frame reset clears the drop counts and makes the records available again from the first.
  SpriteResetDrawParams();
  EXPECT_EQ(GetSpriteQueueDrops().records, 0);
  EXPECT_EQ(SpriteAllocRecord(), RecordAddress(0));
}

TEST_F(SpriteQueueTest, DryPoolTakesTheRecordButLinksNothingAndCountsEachLostLink) {
  korvend::test::LogRecorder log;
  FillPool();
  // Two pass bits need two nodes, so the dry pool loses two links. Both are counted but logged
  // once.
  Queue().params.pass_mask = 0x03u;
  const uint32_t record = TakeCallbackRecord();
  SpriteAppendToLists(GuestPtr<SpriteRecord>(record), 0);
  // Records and list nodes come from separate stores, so a record can be taken even though there
  // is no node to link it with.
  EXPECT_EQ(record, RecordAddress(0));
  EXPECT_TRUE(NonEmptyLists(Queue().primary_lists).empty());
  EXPECT_EQ(GetSpriteQueueDrops().links, 2);
  EXPECT_EQ(log.Texts("sprites", spdlog::level::warn).size(), 1u);
}

TEST_F(SpriteQueueTest, FlushAppendsEachAlternateListToItsPrimaryListInOrderAndFreesItsNodes) {
  // Callback records are left alone by the run merging that a flush does, so all four survive and
  // their order can be compared.
  const uint32_t first = TakeCallbackRecord();
  SpriteAppendToLists(GuestPtr<SpriteRecord>(first), 0);
  SpriteSelectListArrayA();
  ASSERT_EQ(Queue().params.use_alt_lists, 1);
  std::vector<uint32_t> expected{first};
  for (int32_t n = 0; n < 3; ++n) {
    expected.push_back(TakeCallbackRecord());
    // The array is chosen by the second argument here; the flag set by SpriteSelectListArrayA is
    // checked separately.
    SpriteAppendToLists(GuestPtr<SpriteRecord>(expected.back()), 1);
  }
  SpriteFlushListArrayA();
  EXPECT_EQ(Queue().params.use_alt_lists, 0);
  EXPECT_EQ(ListRecords(PrimaryList(16)), expected);
  EXPECT_TRUE(NonEmptyLists(Queue().alternate_lists).empty());
  // One record was linked directly and three came over from the alternate list. If the flush kept
  // the alternate nodes, seven would be in use.
  EXPECT_EQ(NodesInUse(), 4) << "only the primary list's nodes stay taken";
}

TEST_F(SpriteQueueTest, FlushMergesRunsOfAnAlternateListBeforeAppendingIt) {
  SpriteSelectListArrayA();
  uint32_t records[2];
  for (uint32_t& address : records) {
    address = SpriteAllocRecord();
    SpriteRecord& record = *GuestRecord<SpriteRecord>(address);
    // Zeroing the whole record first makes the two equal in every field not set below, so no
    // leftover value can keep them from merging.
    std::memset(static_cast<void*>(&record), 0, sizeof(SpriteRecord));
    record.kind = kSpriteKindElement;
    record.bucket = kDefaultSpriteBucket;
    record.pass_mask = 1u;
    record.instance_count = 1;
    record.instance_word = 1;
    record.payload.instance.element = 0x40000000u;
    record.payload.instance.param = -1;
    SpriteAppendToLists(GuestPtr<SpriteRecord>(address), 1);
  }
  SpriteFlushListArrayA();
  // The second record is folded into the first: one node remains on the primary list, and the
  // instance count is 1 + 1 = 2.
  EXPECT_EQ(ListRecords(PrimaryList(16)), std::vector<uint32_t>{records[0]});
  EXPECT_EQ(GuestRecord<SpriteRecord>(records[0])->instance_count, 2);
  EXPECT_TRUE(NonEmptyLists(Queue().alternate_lists).empty());
}

TEST_F(SpriteQueueTest, FrameResetMovesTheCountersAndEmptiesListsRecordsAndPool) {
  SpriteQueueState& queue = Queue();
  // A different value in each counter, so one moved to the wrong place would show.
  for (int32_t i = 0; i < kSpriteStatCount; ++i) queue.current_stats.counters[i] = 10u + i;
  // The parameters are moved away from their defaults before the reset, so the checks at the end
  // see values that the reset wrote.
  queue.params = SpriteDrawParams{};
  queue.params.pass_mask = 0xFFu;
  SpriteSetBeforeDrawCallback(0x82000010u, 5u);
  SpriteSetAfterDrawCallback(0x82000020u, 6u);
  SpriteSetParamWord(3);
  SpriteSetParamByteB(1);
  SpriteSetModelStepFlag(1);
  queue.params.flag_26 = 1;
  queue.params.offscreen_active = 1;
  SpriteSelectListArrayA();
  // One record goes into each array, because the reset has to empty both.
  SpriteAppendToLists(GuestPtr<SpriteRecord>(TakeCallbackRecord()), 0);
  SpriteAppendToLists(GuestPtr<SpriteRecord>(TakeCallbackRecord()), 1);

  SpriteResetDrawParams();
  for (int32_t i = 0; i < kSpriteStatCount; ++i) {
    EXPECT_EQ(queue.previous_stats.counters[i], 10u + i) << i;
    EXPECT_EQ(queue.current_stats.counters[i], 0u) << i;
  }
  EXPECT_TRUE(NonEmptyLists(queue.primary_lists).empty());
  EXPECT_TRUE(NonEmptyLists(queue.alternate_lists).empty());
  // NonEmptyLists looks only at the first link. Walking a few lists, among them the default
  // bucket's and the last one, also checks their counts and back links.
  for (int32_t k : {0, 16, 255}) {
    EXPECT_TRUE(ListRecords(PrimaryList(k)).empty());
    EXPECT_TRUE(ListRecords(AlternateList(k)).empty());
  }
  EXPECT_EQ(NodesInUse(), 0);
  EXPECT_EQ(queue.records_used, 0);
  const SpriteDrawParams& p = queue.params;
  EXPECT_EQ(p.pass_mask, 1u);
  EXPECT_EQ(p.bucket, kDefaultSpriteBucket);
  EXPECT_EQ(p.pre_draw_hook, 0u);
  EXPECT_EQ(p.post_draw_hook, 0u);
  EXPECT_EQ(p.model_param, -1);
  EXPECT_EQ(p.near_depth, 0);
  EXPECT_EQ(p.flag_26, 0);
  EXPECT_EQ(p.use_alt_lists, 0);
  EXPECT_EQ(p.model_step_flag, 0);
  EXPECT_EQ(p.offscreen_active, 0);
}

TEST_F(SpriteQueueTest, QueueResetEnablesEverythingAndForgetsThePreviousCounters) {
  std::memset(Queue().enable, 0, sizeof(Queue().enable));
  // The two counters take different ways: the 9 has to arrive from the current set, while the 4
  // has to be gone from the previous one.
  Queue().current_stats.counters[0] = 9u;
  Queue().previous_stats.counters[3] = 4u;
  SpriteResetQueue();
  for (uint8_t byte : Queue().enable) EXPECT_EQ(byte, 1);
  EXPECT_EQ(Queue().previous_stats.counters[0], 9u) << "the frame reset still moves the current counters";
  EXPECT_EQ(Queue().previous_stats.counters[3], 0u);
}

TEST_F(SpriteQueueTest, DrawFlagsAreTheMaskUnderThePassEnables) {
  // Enables 0 to 7 belong to the passes. With 3 and 7 off, 0xFF loses 0x08 and 0x80 and leaves
  // 0x77, and the bits above the eighth are dropped.
  Queue().enable[3] = 0;
  Queue().enable[7] = 0;
  Queue().enable[8] = 0;  // a kind enable: no pass bit
  EXPECT_EQ(SpriteComputeDrawFlags(0xFFFFFFFFu), kSpriteQueueStateAddress);
  EXPECT_EQ(Queue().params.pass_mask, 0x77u);
  // 0x0C asks for passes 2 and 3. Pass 3 is off, so 0x04 remains.
  SpriteComputeDrawFlags(0x0Cu);
  EXPECT_EQ(Queue().params.pass_mask, 0x04u);

  // No record is in use in this test, so the first one's storage can serve as guest memory for the
  // result word.
  const uint32_t destination = RecordAddress(0);
  EXPECT_EQ(SpriteGetDrawFlags(destination), 0x04u);
  EXPECT_EQ(*GuestRecord<be_u32>(destination), 0x04u);
  // The destination is optional: with a null address the mask still comes back as the return
  // value.
  EXPECT_EQ(SpriteGetDrawFlags(0), 0x04u);
}

}  // namespace
}  // namespace korvend::sprites::test
