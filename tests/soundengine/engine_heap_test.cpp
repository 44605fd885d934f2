// The engine heap in a caller buffer: creation, low-end and high-end
// placement, exact-fit reuse, merges, the first-open-block rule, refused
// frees and the locked table.

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_lock.h"
#include "tests/soundengine/engine_fixture.h"

namespace korvend::soundengine::test {
namespace {

constexpr int32_t kHeapBytes = 1024;

class EngineHeapTest : public EngineTest {
 protected:
  EngineHeapTest() : buffer_(kHeapBytes + 8), base_((buffer_.address() + 7u) & ~7u) {}

  uint32_t MakeHeap() { return CreateEngineHeapInBuffer(base_, kHeapBytes); }
  EngineHeap& Heap() { return *GuestRecord<EngineHeap>(base_); }
  static EngineHeapBlock& Block(uint32_t block) { return *GuestRecord<EngineHeapBlock>(block); }
  static uint32_t BlockOf(uint32_t payload) { return payload - *GuestRecord<be_u32>(payload - 4); }
  uint32_t End() const { return base_ + kHeapBytes; }
  uint32_t Alloc(int32_t strategy, int32_t size, uint32_t alignment = 8) {
    return AllocateFromEngineHeap(base_, strategy, size, 0u, alignment);
  }
  void ExpectOneOpenBlock() {
    ASSERT_EQ(Heap().first, Heap().last);
    const EngineHeapBlock& b = Block(Heap().first);
    EXPECT_EQ(b.size, 968u);
    EXPECT_EQ(b.placement, kPlacementOpen);
    EXPECT_EQ(b.in_use, 0u);
    EXPECT_EQ(Heap().used, 24);
  }

  GuestStackScratch buffer_;
  uint32_t base_;
};

TEST_F(EngineHeapTest, ANewHeapIsOneOpenBlock) {
  EXPECT_EQ(CreateEngineHeapInBuffer(base_, 24), 0u);
  ASSERT_EQ(MakeHeap(), base_);
  EXPECT_EQ(Heap().operations, EngineHeapTable());
  EXPECT_EQ(Heap().first, base_ + 24);
  EXPECT_EQ(Block(base_ + 24).front_gap, 4u);
  EXPECT_EQ(Heap().peak, 24);
  ExpectOneOpenBlock();
  EXPECT_EQ(CalcEngineHeapSize(3), 48);
  EXPECT_EQ(CalcEngineHeapSize(100), 140);
  EXPECT_EQ(CalcEngineBlockSize(100), 136);
}

TEST_F(EngineHeapTest, ALowEndBlockCarvesTheOpenBlockAndMergesBackOnRelease) {
  MakeHeap();
  const uint32_t payload = Alloc(1, 100);
  const uint32_t block = base_ + 24;
  EXPECT_EQ(payload, block + 32);
  EXPECT_EQ(BlockOf(payload), block);
  EXPECT_EQ(Block(block).tail_gap, 4u);
  EXPECT_EQ(Block(block).placement, kPlacementLow);
  EXPECT_EQ(Block(block).next, block + 136);
  EXPECT_EQ(Heap().used, 24 + 136);
  EXPECT_EQ(Heap().peak, 24 + 136);
  EXPECT_EQ(FreeEngineHeapBlock(base_, payload), 100);
  ExpectOneOpenBlock();
  EXPECT_EQ(Heap().peak, 24 + 136);
}

TEST_F(EngineHeapTest, AFreedBlockIsReusedOnlyForTheSameSizeAndAlignment) {
  MakeHeap();
  const uint32_t first = Alloc(1, 100);
  const uint32_t second = Alloc(1, 100);
  FreeEngineHeapBlock(base_, first);
  EXPECT_EQ(Block(BlockOf(first)).placement, kPlacementLow);
  EXPECT_EQ(Block(BlockOf(first)).in_use, 0u);
  EXPECT_EQ(Alloc(1, 100), first);
  FreeEngineHeapBlock(base_, first);
  const uint32_t smaller = Alloc(1, 96);
  EXPECT_GT(smaller, second);
  EXPECT_EQ(BlockOf(smaller), Block(BlockOf(second)).next);
  EXPECT_EQ(Heap().used, 24 + 136 + 128);
}

TEST_F(EngineHeapTest, AHighEndBlockEndsAtTheBufferEndAligned) {
  for (const uint32_t alignment : {8u, 16u, 12u}) {
    MakeHeap();
    const uint32_t payload = Alloc(2, 100, alignment);
    ASSERT_NE(payload, 0u);
    const EngineHeapBlock& b = Block(BlockOf(payload));
    EXPECT_EQ(payload % alignment, 0u) << alignment;
    EXPECT_EQ(payload + 100 + b.tail_gap, End()) << alignment;
    EXPECT_EQ(b.placement, kPlacementHigh);
    EXPECT_EQ(Heap().last, BlockOf(payload));
    EXPECT_EQ(BlockOf(payload) % 8, 0u);
  }
  MakeHeap();
  const uint32_t low = Alloc(1, 100, 12);
  EXPECT_EQ(low % 12, 0u);
}

TEST_F(EngineHeapTest, FreeingAHighEndBlockBetweenFreeNeighboursMergesAllThree) {
  MakeHeap();
  const uint32_t top = Alloc(2, 64);
  const uint32_t middle = Alloc(2, 64);
  const uint32_t bottom = Alloc(2, 64);
  EXPECT_EQ(FreeEngineHeapBlock(base_, top), 64);
  EXPECT_EQ(FreeEngineHeapBlock(base_, bottom), 64);
  EXPECT_EQ(Heap().first, base_ + 24);
  EXPECT_EQ(Block(base_ + 24).next, BlockOf(middle));
  EXPECT_EQ(FreeEngineHeapBlock(base_, middle), 64);
  ExpectOneOpenBlock();
}

TEST_F(EngineHeapTest, OnlyTheFirstOpenBlockIsTriedForALowEndRequest) {
  MakeHeap();
  const uint32_t roomy = Alloc(1, 200);
  ASSERT_NE(Alloc(1, 600), 0u);
  FreeEngineHeapBlock(base_, roomy);
  const EngineHeapBlock& rest = Block(Heap().last);
  ASSERT_EQ(rest.size, 104u);
  // The freed 200-byte block is an exact-fit block: it is not split.
  EXPECT_EQ(Alloc(1, 150), 0u);
  // From the end, the open block is the first that seems to hold 100
  // bytes, but its header would not fit.
  EXPECT_EQ(Alloc(2, 100), 0u);
  EXPECT_EQ(Alloc(1, -1), 0u);
  EXPECT_EQ(Alloc(1, INT32_MAX), 0u);
  EXPECT_EQ(Alloc(2, INT32_MAX), 0u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineHeapTest, UnsupportedStrategiesAndForeignPointersAreReported) {
  MakeHeap();
  EXPECT_EQ(Alloc(3, 16), 0u);
  EXPECT_EQ(Alloc(9, 16), 0u);
  EXPECT_EQ(FreeEngineHeapBlock(base_, 0), 0);
  EXPECT_EQ(FreeEngineHeapBlock(base_, End() + 64), 0);
  EXPECT_EQ(FreeEngineHeapBlock(base_, base_ - 64), 0);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextHeapThirdStrategy), Text(kTextHeapBadStrategy),
                                                      Text(kTextHeapFreeNull), Text(kTextHeapFreeOutside),
                                                      Text(kTextHeapFreeOutside)}));
  // The open block was never placed.
  EXPECT_EQ(FreeEngineHeapBlock(base_, base_ + 24 + 32), -1);
  ExpectOneOpenBlock();
}

TEST_F(EngineHeapTest, DestroyAllInListReleasesEveryBlock) {
  MakeHeap();
  Alloc(1, 40);
  Alloc(2, 40);
  Alloc(1, 72);
  Alloc(2, 24, 32);
  DestroyAllInList(base_);
  ExpectOneOpenBlock();
}

TEST_F(EngineHeapTest, TheHeapServesAsAnAllocatorAndItsLockedTableTakesTheEngineLock) {
  MakeHeap();
  const uint32_t tagged = AllocTaggedBlock(0, base_, kAllocKindLow, 0u, 8);
  ASSERT_NE(tagged, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(tagged), base_);
  EXPECT_EQ(FreeTaggedBlock(tagged, 0), 4u);
  Heap().operations = LockedEngineHeapTable();
  StartEngineCore();
  const uint32_t block = AllocTaggedBlock(100, base_, kAllocKindHigh, 0u, 8);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(block + 100), base_);
  EXPECT_EQ(FreeTaggedBlock(block, 100), 104u);
  StopEngineCore();
  EXPECT_EQ(Passed(), 0u);
  ExpectOneOpenBlock();
}

}  // namespace
}  // namespace korvend::soundengine::test
