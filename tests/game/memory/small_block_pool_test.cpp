/*
 * Exercises the small block allocator, which serves requests up to 64 bytes from a pool of slabs,
 * up to 128 from a fixed arena, and the rest from OperatorNew. SmallBlockAlloc and SmallBlockFree
 * go through hook words that lead to OperatorNew and OperatorDelete until SmallBlockPool builds
 * the pool and redirects them. Pool and arena are process-wide, so each test returns what it took
 * and ends with ExpectPoolEmpty; later tests rely on that empty start.
 */
#include "game/memory/small_block_pool.h"

#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogLine;
using korvend::test::LogRecorder;

enum class Source { kPool, kArena, kOperatorNew };

const char* Name(Source source) {
  switch (source) {
    case Source::kPool: return "pool";
    case Source::kArena: return "arena";
    case Source::kOperatorNew: return "OperatorNew";
  }
  return "?";
}

// Classifies by address alone: the pool is taken as one range from the first slab's start to the
// last slab's end, so the slabs must lie in ascending order. Whatever is in neither range counts
// as OperatorNew, without a check that it is a heap block.
Source SourceOf(uint32_t address) {
  const SmallBlockPoolState& pool = *gSmallBlockPool;
  if (address >= pool.slab_base[0] && address < pool.slab_base[kPoolSlabCount - 1] + kPoolSlabSize) {
    return Source::kPool;
  }
  uint32_t arena = gMediumBlockArena.address();
  if (address >= arena && address < arena + sizeof(MediumBlockArena)) return Source::kArena;
  return Source::kOperatorNew;
}

// The game heap's own record of a block: the header in front of it.
bool HeapBlockInUse(uint32_t address) {
  // Valid just for blocks of the game heap; a pool or arena block has no such header in front of
  // it.
  return (GuestRecord<InlineBlockHeader>(address - kInlineHeaderSize)->flags & kBlockInUse) != 0;
}

bool PoolIsBuilt() { return gSmallBlockHooks->alloc == GuestAddressOf<&SmallBlockPoolAlloc>(); }

void BuildPoolOnce() {
  // Calling SmallBlockPool again would replace the storage and forget blocks still held, hence the
  // guard.
  if (!PoolIsBuilt()) SmallBlockPool();
}

// Every counter agrees with the in-use words, and none is in use.
void ExpectPoolEmpty() {
  // Counters and in-use words are summed separately, so a free that updates one and misses the
  // other shows up.
  const SmallBlockPoolState& pool = *gSmallBlockPool;
  EXPECT_EQ(pool.total_in_use, 0u);
  EXPECT_EQ(pool.arena_in_use, 0u);
  uint32_t blocks_in_use = 0;
  uint32_t nonzero_counters = 0;
  for (uint32_t slab = 0; slab < kPoolSlabCount; ++slab) {
    nonzero_counters += pool.slab_used[slab] != 0u;
    for (const be_u32& count : pool.group_used[slab]) nonzero_counters += count != 0u;
    for (uint32_t index = 0; index < kPoolBlocksPerSlab; ++index) {
      blocks_in_use += GuestRecord<PoolBlock>(pool.slab_base[slab] + index * kPoolBlockSize)->in_use != 0u;
    }
  }
  for (const ArenaSlot& slot : gMediumBlockArena->slots) blocks_in_use += slot.in_use != 0u;
  EXPECT_EQ(blocks_in_use, 0u);
  EXPECT_EQ(nonzero_counters, 0u);
}

class SmallBlockPoolTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    BuildPoolOnce();
    // Building the pool may log, and several tests expect an exact number of errors.
    log_.Clear();  // only what the test itself logs
  }

  GuestThreadContext thread_;
  LogRecorder log_;
};

// Blocks taken before the pool exists come from OperatorNew and must still be
// freed correctly once the hooks lead to the pool.
TEST(SmallBlockHooksTest, EarlyBlocksSurviveThePoolsInstallation) {
  // A plain TEST, because the fixture's SetUp would build the pool before the early block could be
  // taken.
  LoadTitleImage();
  GuestThreadContext thread;
  if (PoolIsBuilt()) GTEST_SKIP() << "needs a process in which the pool was not built yet";
  EXPECT_EQ(gSmallBlockHooks->alloc, GuestAddressOf<&OperatorNew>());
  EXPECT_EQ(gSmallBlockHooks->free, GuestAddressOf<&OperatorDelete>());
  uint32_t early = SmallBlockAlloc(16);
  ASSERT_EQ(FindOwningHeap(early), 4u);

  SmallBlockPool();
  EXPECT_EQ(gSmallBlockHooks->alloc, GuestAddressOf<&SmallBlockPoolAlloc>());
  EXPECT_EQ(gSmallBlockHooks->free, GuestAddressOf<&SmallBlockPoolFree>());
  EXPECT_EQ(FindOwningHeap(gSmallBlockPool->slab_base[0]), 4u) << "the pool's storage comes from OperatorNew";

  ASSERT_TRUE(HeapBlockInUse(early));
  // The free hook now leads to the pool, which must recognise a block from outside its storage and
  // pass it to OperatorDelete.
  SmallBlockFree(early);
  EXPECT_FALSE(HeapBlockInUse(early));
  ExpectPoolEmpty();
}

TEST_F(SmallBlockPoolTest, RequestSizeDecidesWhereTheBlockComesFrom) {
  struct Case {
    uint32_t size;
    Source source;
  };
  // Both sides of each limit are covered: 64 and 65, 128 and 129. A request for 0 bytes still gets
  // a real pool block.
  const Case cases[] = {{0, Source::kPool},         {1, Source::kPool},   {64, Source::kPool},
                        {65, Source::kArena},       {128, Source::kArena}, {129, Source::kOperatorNew},
                        {4096, Source::kOperatorNew}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    uint32_t block = SmallBlockAlloc(c.size);
    ASSERT_NE(block, 0u);
    EXPECT_STREQ(Name(SourceOf(block)), Name(c.source));
    bool from_heap = c.source == Source::kOperatorNew;
    if (from_heap) {
      EXPECT_EQ(FindOwningHeap(block), 4u);
      EXPECT_TRUE(HeapBlockInUse(block));
    }
    SmallBlockFree(block);
    if (from_heap) {
      EXPECT_FALSE(HeapBlockInUse(block)) << "free must reach OperatorDelete";
    }
    ExpectPoolEmpty();
  }
}

TEST_F(SmallBlockPoolTest, BlockFreedLastIsServedNext) {
  uint32_t first = SmallBlockAlloc(16);
  uint32_t second = SmallBlockAlloc(16);
  SmallBlockFree(first);
  // This takes first back, so the two frees below release two live blocks.
  EXPECT_EQ(SmallBlockAlloc(16), first);
  SmallBlockFree(second);
  SmallBlockFree(first);
  ExpectPoolEmpty();
}

// From a freshly built pool (every hint at block 0, allocations leave hints
// alone) the blocks spread over the slabs: first each slab's hint block, then
// round by round the least used slab (the first on ties) gives the first block
// of its least used group (the lowest on ties). A free makes its block the
// next one served; when that block is taken, the scan finds the first slab in
// order whose hint block is free, not the slab freed last.
TEST_F(SmallBlockPoolTest, WithoutAFreeHintBlocksSpreadOverSlabsAndGroups) {
  // Must be read before the rebuild overwrites it. The rebuild does not release the old storage,
  // and slab 0 starts at the address OperatorNew returned, so that is the one to delete.
  uint32_t old_storage = gSmallBlockPool->slab_base[0];
  SmallBlockPool();
  OperatorDelete(old_storage);
  const SmallBlockPoolState& pool = *gSmallBlockPool;

  constexpr uint32_t kRounds = 3;
  std::vector<uint32_t> blocks;
  for (uint32_t i = 0; i < kRounds * kPoolSlabCount; ++i) {
    uint32_t slab = i % kPoolSlabCount;
    // Integer division gives the round. With i equal to kPoolSlabCount, slab is 0 and index is
    // kPoolBlocksPerGroup: the first block of slab 0's second group.
    uint32_t index = i / kPoolSlabCount * kPoolBlocksPerGroup;
    blocks.push_back(SmallBlockAlloc(16));
    ASSERT_EQ(blocks.back(), pool.slab_base[slab] + index * kPoolBlockSize) << "allocation " << i;
  }

  // Despite the names these are block addresses: the blocks at index 0 of slabs 3 and 9, counted
  // from 0.
  uint32_t third_slab = blocks[3];
  uint32_t ninth_slab = blocks[9];
  SmallBlockFree(third_slab);
  SmallBlockFree(ninth_slab);
  EXPECT_EQ(SmallBlockAlloc(16), ninth_slab);
  EXPECT_EQ(SmallBlockAlloc(16), third_slab);

  for (uint32_t block : blocks) SmallBlockFree(block);
  ExpectPoolEmpty();
}

TEST_F(SmallBlockPoolTest, FullPoolFallsBackToOperatorNew) {
  std::vector<uint32_t> blocks;
  blocks.reserve(kPoolBlockCount);
  // The size within the pool's limit does not matter: each request takes one whole block, so
  // kPoolBlockCount requests use it up.
  for (uint32_t i = 0; i < kPoolBlockCount; ++i) blocks.push_back(SmallBlockAlloc(16));
  std::vector<uint32_t> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, equal addresses are neighbours, and std::unique returns the end when there are
  // none.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a block was handed out twice";
  EXPECT_TRUE(std::all_of(blocks.begin(), blocks.end(), [](uint32_t b) { return SourceOf(b) == Source::kPool; }));
  EXPECT_EQ(gSmallBlockPool->total_in_use, kPoolBlockCount);

  uint32_t overflow = SmallBlockAlloc(16);
  EXPECT_EQ(FindOwningHeap(overflow), 4u);
  EXPECT_TRUE(HeapBlockInUse(overflow));
  SmallBlockFree(overflow);
  EXPECT_FALSE(HeapBlockInUse(overflow));

  for (uint32_t block : blocks) SmallBlockFree(block);
  ExpectPoolEmpty();
}

TEST_F(SmallBlockPoolTest, FullArenaFallsBackToOperatorNew) {
  std::vector<uint32_t> slots;
  for (uint32_t i = 0; i < kArenaSlotCount; ++i) slots.push_back(SmallBlockAlloc(100));
  for (uint32_t i = 0; i < kArenaSlotCount; ++i) {
    // Holds because the arena starts empty; slot i lies i * kArenaSlotSize bytes from its start.
    EXPECT_EQ(slots[i], gMediumBlockArena.address() + i * kArenaSlotSize) << "slots are taken in order";
  }
  uint32_t overflow = SmallBlockAlloc(100);
  EXPECT_EQ(FindOwningHeap(overflow), 4u);
  SmallBlockFree(overflow);
  EXPECT_FALSE(HeapBlockInUse(overflow));
  for (uint32_t slot : slots) SmallBlockFree(slot);
  ExpectPoolEmpty();
}

TEST_F(SmallBlockPoolTest, SecondFreeIsReportedAndChangesNothing) {
  // 16 takes the pool's path and 100 the arena's, so both kinds of free are tested.
  for (uint32_t size : {16u, 100u}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    log_.Clear();
    uint32_t block = SmallBlockAlloc(size);
    SmallBlockFree(block);
    SmallBlockFree(block);
    std::vector<LogLine> errors = log_.LinesAt(spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].category, "core");
    EXPECT_NE(errors[0].text.find(fmt::format("0x{:08X}", block)), std::string::npos) << errors[0].text;
    ExpectPoolEmpty();

    uint32_t again = SmallBlockAlloc(size);
    // Had the second free made the block available twice, this call would return the same address
    // as the one before.
    uint32_t other = SmallBlockAlloc(size);
    EXPECT_EQ(again, block);
    EXPECT_NE(other, block) << "a block freed twice was handed out twice";
    SmallBlockFree(other);
    SmallBlockFree(again);
    ExpectPoolEmpty();
  }
}

TEST_F(SmallBlockPoolTest, FreeInsideABlockIsReportedAndKeepsTheBlock) {
  uint32_t block = SmallBlockAlloc(16);
  SmallBlockFree(block + 8);
  std::vector<LogLine> errors = log_.LinesAt(spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(fmt::format("0x{:08X}", block + 8)), std::string::npos) << errors[0].text;
  // The block must remain allocated, so that the proper free below still succeeds.
  EXPECT_EQ(GuestRecord<PoolBlock>(block)->in_use, 1u);
  EXPECT_EQ(gSmallBlockPool->total_in_use, 1u);
  SmallBlockFree(block);
  ExpectPoolEmpty();
}

// Threads stamp every block they hold and check the stamp before freeing it, so
// a block handed to two holders at once shows as a broken stamp.
TEST_F(SmallBlockPoolTest, ConcurrentThreadsKeepThePoolConsistent) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  constexpr int kLive = 32;
  // Two sizes for the pool, two for the arena and one for OperatorNew; each has room for the
  // 4-byte stamp.
  constexpr uint32_t kSizes[] = {8, 64, 65, 128, 200};
  std::vector<int> broken_stamps(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      GuestThreadContext thread;
      std::vector<std::pair<uint32_t, uint32_t>> live(kLive, {0, 0});  // block, stamp
      for (int round = 0; round < kRounds; ++round) {
        auto& [block, stamp] = live[round % kLive];
        if (block) {
          // Each thread writes its own element, so no lock is needed; the totals are read after
          // the joins.
          broken_stamps[t] += *GuestRecord<uint32_t>(block) != stamp;
          SmallBlockFree(block);
        }
        // The size changes every kLive rounds and is shifted by thread: in rounds 0 to 31 thread 0
        // asks for 8 bytes and thread 1 for 64, so the threads mix all three sources.
        block = SmallBlockAlloc(kSizes[(round / kLive + t) % std::size(kSizes)]);
        // The thread number fills the top byte and the round, below 20000, fits in the 24 bits
        // under it, so no two stamps are equal: thread 3 in round 5 writes 0x03000005.
        stamp = static_cast<uint32_t>(t << 24 | round);
        *GuestRecord<uint32_t>(block) = stamp;
      }
      // No null check is needed here, since 20000 rounds have filled all 32 entries.
      for (auto& [block, stamp] : live) {
        broken_stamps[t] += *GuestRecord<uint32_t>(block) != stamp;
        SmallBlockFree(block);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(broken_stamps[t], 0) << "thread " << t;
  ExpectPoolEmpty();
}

}  // namespace
}  // namespace korvend::core
