// The guest-heap check on the sound engine's own heaps and pools, laid out in
// a block of a checked game heap as the engine's work memory is: each names
// a write past a block, a write after free and a second free; engine heap
// blocks keep their alignment; and the quarantine never refuses a request
// that fits without it, in a heap or a pool sized for the blocks it holds.

#include "game/memory/heap_set.h"
#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_guard.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/guest_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/setup/block_pool.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/support/heap_guard_faults.h"

namespace korvend::soundengine::test {
namespace {

using korvend::test::CheckedHeapUnderTest;

constexpr uint32_t kTexts = 0x40500000;
constexpr uint32_t kHeapName = kTexts;
constexpr uint32_t kOwnerTag = kTexts + 32;
constexpr uint32_t kPart = kTexts + 64;
constexpr uint32_t kGameHeapObject = kTexts + 128;
constexpr int32_t kEngineHeapBytes = 2048;
constexpr int32_t kRecordSize = 28;  // in 32-byte blocks
constexpr int32_t kRecordCount = 8;

class HeapGuardTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    EngineTest::SetUpTestSuite();
    vela::GuestMemory::Commit(kTexts, 0x1000, "heap guard test texts");
    WriteGuestString(kHeapName, "GuardedGameHeap", 32);
    WriteGuestString(kOwnerTag, "EngineOwner", 32);
  }
  // The test and the child of a death test start from a heap set that
  // exists, so that the scratch game heap gets the same memory in both.
  void SetUp() override {
    EngineTest::SetUp();
    core::InitHeapSet();
  }
};

// A block of a checked game heap, given back with the heap by `end`.
struct GameHeapBlock {
  uint32_t heap;
  uint32_t block;
};

GameHeapBlock TakeGameHeapBlock(uint32_t size) {
  *GuestRecord<core::HeapDescriptorPart>(kPart) = {0x10000, 32, kHeapName};
  core::InlineHeapConstruct(kGameHeapObject, kPart);
  core::CheckInlineHeap(kGameHeapObject);
  return {kGameHeapObject, core::InlineHeapAllocate(kGameHeapObject, size, 4, kOwnerTag, 128)};
}

void GiveBack(GameHeapBlock taken) {
  core::InlineHeapFree(taken.heap, taken.block);
  core::InlineHeapDestroy(taken.heap, 0);
}

CheckedHeapUnderTest EngineHeapUnderTest() {
  GameHeapBlock memory = TakeGameHeapBlock(kEngineHeapBytes);
  uint32_t heap = CreateEngineHeapInBuffer(memory.block, kEngineHeapBytes);
  return {fmt::format("engine heap 0x{:08X}", heap),
          "\"EngineOwner\" \\(0x[0-9A-F]{8}\\)",
          32,
          [=] { return AllocateFromEngineHeap(heap, 1, 32, kOwnerTag, 8); },
          [=](uint32_t block) { FreeEngineHeapBlock(heap, block); },
          [=] { DestroyAllInList(heap); },
          [=] { GiveBack(memory); }};
}

CheckedHeapUnderTest BlockPoolUnderTest() {
  uint32_t size = CalcBlockPoolSize(kRecordSize, kRecordCount);
  GameHeapBlock memory = TakeGameHeapBlock(size);
  uint32_t pool = InitBlockPool(kRecordSize, kRecordCount, memory.block, size);
  return {fmt::format("block pool 0x{:08X} \\(32-byte blocks\\)", pool),
          "none recorded",
          kRecordSize,
          [=] { return AllocPoolBlock(pool); },
          [=](uint32_t block) { FreePoolBlock(pool, block); },
          [=] { DestroyBlockPool(pool); },
          [=] { GiveBack(memory); }};
}

TEST_F(HeapGuardTest, EngineHeapsNameEachFault) { korvend::test::ExpectEachFaultNamed(EngineHeapUnderTest); }

TEST_F(HeapGuardTest, BlockPoolsNameEachFault) { korvend::test::ExpectEachFaultNamed(BlockPoolUnderTest); }

TEST_F(HeapGuardTest, EngineHeapBlocksKeepTheirAlignmentAndTheQuarantineGivesWay) {
  GameHeapBlock memory = TakeGameHeapBlock(kEngineHeapBytes);
  uint32_t heap = CreateEngineHeapInBuffer(memory.block, kEngineHeapBytes);
  for (int32_t strategy : {1, 2}) {
    for (uint32_t alignment : {16u, 128u}) {
      uint32_t block = AllocateFromEngineHeap(heap, strategy, 100, kOwnerTag, alignment);
      ASSERT_NE(block, 0u);
      EXPECT_EQ(block % alignment, 0u) << fmt::format("strategy {}: 0x{:08X}", strategy, block);
      std::memset(GuestRecord<uint8_t>(block), 0x5A, 100);
      EXPECT_EQ(FreeEngineHeapBlock(heap, block), 100);
    }
  }
  DestroyAllInList(heap);
  // Room for one block of 100 bytes, not for two: it holds one again once
  // the first is freed.
  uint32_t tight = CreateEngineHeapInBuffer(memory.block, 256);
  uint32_t first = AllocateFromEngineHeap(tight, 1, 100, kOwnerTag, 8);
  ASSERT_NE(first, 0u);
  FreeEngineHeapBlock(tight, first);
  EXPECT_NE(AllocateFromEngineHeap(tight, 1, 100, kOwnerTag, 8), 0u);
  GiveBack(memory);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
}

// A freed record is free for every reader of the pool but is not handed out
// again while other blocks are free; once none is, it is.
TEST_F(HeapGuardTest, BlockPoolRecordsComeBackOnlyWhenNoOtherIsFree) {
  uint32_t size = CalcBlockPoolSize(kRecordSize, 2);
  GameHeapBlock memory = TakeGameHeapBlock(size);
  uint32_t pool = InitBlockPool(kRecordSize, 2, memory.block, size);
  uint32_t first = AllocPoolBlock(pool);
  FreePoolBlock(pool, first);
  EXPECT_EQ(GetPoolBlockAt(pool, 0), 0u);
  uint32_t second = AllocPoolBlock(pool);
  EXPECT_NE(second, first);
  uint32_t third = AllocPoolBlock(pool);
  EXPECT_EQ(third, first);
  EXPECT_EQ(*GuestRecord<uint8_t>(third), 0u) << "records are handed out zeroed";
  FreePoolBlock(pool, second);
  FreePoolBlock(pool, third);
  DestroyBlockPool(pool);
  GiveBack(memory);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvend::soundengine::test
