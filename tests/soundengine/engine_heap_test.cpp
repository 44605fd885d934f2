// The engine heap in a caller buffer: creation, low-end and high-end
// placement, exact-fit reuse, merges, the first-open-block rule, refused
// frees, the locked table, and a long mixed run checked against a plain
// walk of the block list.

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_lock.h"
#include "tests/soundengine/engine_fixture.h"

#include <random>

namespace korvend::soundengine::test {
namespace {

constexpr int32_t kHeapBytes = 1024;

class EngineHeapTest : public EngineTest {
 protected:
  // Rounding up to a multiple of 8 skips at most 7 bytes, which the 8 spare ones cover. buffer_ is
  // declared before base_ and so has its address by then.
  EngineHeapTest() : buffer_(kHeapBytes + 8), base_((buffer_.address() + 7u) & ~7u) {}

  uint32_t MakeHeap() { return CreateEngineHeapInBuffer(base_, kHeapBytes); }
  EngineHeap& Heap() { return *GuestRecord<EngineHeap>(base_); }
  static EngineHeapBlock& Block(uint32_t block) { return *GuestRecord<EngineHeapBlock>(block); }
  // The word just below a payload holds the distance back to its block header. For the first
  // low-end block that distance is 32: a 28-byte header and a front gap of 4.
  static uint32_t BlockOf(uint32_t payload) { return payload - *GuestRecord<be_u32>(payload - 4); }
  uint32_t End() const { return base_ + kHeapBytes; }
  uint32_t Alloc(int32_t strategy, int32_t size, uint32_t alignment = 8) {
    return AllocateFromEngineHeap(base_, strategy, size, 0u, alignment);
  }
  // The state of a heap with nothing in use. Of 1024 bytes the heap header takes 24, the block
  // header 28 and the front gap 4, which leaves 968. The used count covers just the heap header.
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
  // 24 bytes hold the heap header and nothing else, so there is no room for a first block.
  EXPECT_EQ(CreateEngineHeapInBuffer(base_, 24), 0u);
  ASSERT_EQ(MakeHeap(), base_);
  EXPECT_EQ(Heap().operations, EngineHeapTable());
  EXPECT_EQ(Heap().first, base_ + 24);
  // The block header ends at base_ + 52, and 4 more bytes bring the payload to base_ + 56, a
  // multiple of 8.
  EXPECT_EQ(Block(base_ + 24).front_gap, 4u);
  EXPECT_EQ(Heap().peak, 24);
  ExpectOneOpenBlock();
  EXPECT_EQ(CalcEngineHeapSize(3), 48);
  EXPECT_EQ(CalcEngineHeapSize(100), 140);
  // Header 28, front gap 4, payload 100 and tail gap 4 make 136, which keeps the next block on a
  // multiple of 8.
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
  // A release answers the payload size that was asked for, without header and gaps.
  EXPECT_EQ(FreeEngineHeapBlock(base_, payload), 100);
  ExpectOneOpenBlock();
  // The peak keeps the highest use and does not fall with the release.
  EXPECT_EQ(Heap().peak, 24 + 136);
}

TEST_F(EngineHeapTest, AFreedBlockIsReusedOnlyForTheSameSizeAndAlignment) {
  MakeHeap();
  const uint32_t first = Alloc(1, 100);
  const uint32_t second = Alloc(1, 100);
  FreeEngineHeapBlock(base_, first);
  // The block in use behind it keeps the freed block from joining the open block, so it stays a
  // low-end block of its fixed size.
  EXPECT_EQ(Block(BlockOf(first)).placement, kPlacementLow);
  EXPECT_EQ(Block(BlockOf(first)).in_use, 0u);
  EXPECT_EQ(Alloc(1, 100), first);
  FreeEngineHeapBlock(base_, first);
  // 96 bytes would fit into the freed 100-byte block, but the size differs, so the request is
  // carved from the open block behind the second one.
  const uint32_t smaller = Alloc(1, 96);
  EXPECT_GT(smaller, second);
  EXPECT_EQ(BlockOf(smaller), Block(BlockOf(second)).next);
  // The heap header, the second block of 136 and the new one of 28 + 4 + 96 = 128. The freed first
  // block no longer counts.
  EXPECT_EQ(Heap().used, 24 + 136 + 128);
}

TEST_F(EngineHeapTest, AHighEndBlockEndsAtTheBufferEndAligned) {
  // 12 is not a power of two, so the placement has to work with remainders and not with a bit
  // mask.
  for (const uint32_t alignment : {8u, 16u, 12u}) {
    // Each round lays a new heap over the last one, which drops the earlier block without a
    // release.
    MakeHeap();
    const uint32_t payload = Alloc(2, 100, alignment);
    ASSERT_NE(payload, 0u);
    const EngineHeapBlock& b = Block(BlockOf(payload));
    EXPECT_EQ(payload % alignment, 0u) << alignment;
    // With alignment 8 the payload cannot end exactly at End(), since 100 is no multiple of 8. The
    // tail gap takes up the difference.
    EXPECT_EQ(payload + 100 + b.tail_gap, End()) << alignment;
    EXPECT_EQ(b.placement, kPlacementHigh);
    EXPECT_EQ(Heap().last, BlockOf(payload));
    // The block header stays on a multiple of 8 even when the payload is aligned to 12.
    EXPECT_EQ(BlockOf(payload) % 8, 0u);
  }
  MakeHeap();
  const uint32_t low = Alloc(1, 100, 12);
  EXPECT_EQ(low % 12, 0u);
}

TEST_F(EngineHeapTest, FreeingAHighEndBlockBetweenFreeNeighboursMergesAllThree) {
  MakeHeap();
  // High-end blocks stack downwards, so the list runs: open block, bottom, middle, top.
  const uint32_t top = Alloc(2, 64);
  const uint32_t middle = Alloc(2, 64);
  const uint32_t bottom = Alloc(2, 64);
  EXPECT_EQ(FreeEngineHeapBlock(base_, top), 64);
  EXPECT_EQ(FreeEngineHeapBlock(base_, bottom), 64);
  EXPECT_EQ(Heap().first, base_ + 24);
  // The freed bottom block has joined the open block in front of it, while top still lies free
  // behind middle. Releasing middle then has a free neighbour on both sides.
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
  // The two blocks take 232 and 632 of the 1000 bytes behind the heap header. Of the 136 left,
  // header and front gap take 32.
  ASSERT_EQ(rest.size, 104u);
  // The freed 200-byte block is an exact-fit block: it is not split.
  EXPECT_EQ(Alloc(1, 150), 0u);
  // From the end, the open block is the first that seems to hold 100
  // bytes, but its header would not fit.
  EXPECT_EQ(Alloc(2, 100), 0u);
  EXPECT_EQ(Alloc(1, -1), 0u);
  // Adding a header to INT32_MAX does not fit in a signed 32-bit number, so the size check must
  // not let a wrapped sum pass as a small request.
  EXPECT_EQ(Alloc(1, INT32_MAX), 0u);
  EXPECT_EQ(Alloc(2, INT32_MAX), 0u);
  // Having no room is an ordinary answer of 0 and raises no report.
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineHeapTest, UnsupportedStrategiesAndForeignPointersAreReported) {
  MakeHeap();
  EXPECT_EQ(Alloc(3, 16), 0u);
  EXPECT_EQ(Alloc(9, 16), 0u);
  EXPECT_EQ(FreeEngineHeapBlock(base_, 0), 0);
  // One address lies above the buffer and one below it, so both bounds are tested.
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
  // No payload address was kept, so the teardown has to find the blocks of both ends through the
  // list itself.
  DestroyAllInList(base_);
  ExpectOneOpenBlock();
}

TEST_F(EngineHeapTest, TheHeapServesAsAnAllocatorAndItsLockedTableTakesTheEngineLock) {
  MakeHeap();
  const uint32_t tagged = AllocTaggedBlock(0, base_, kAllocKindLow, 0u, 8);
  ASSERT_NE(tagged, 0u);
  // With a size of 0 the block is nothing but its tag, the heap's address, so the release answers
  // 4.
  EXPECT_EQ(*GuestRecord<be_u32>(tagged), base_);
  EXPECT_EQ(FreeTaggedBlock(tagged, 0), 4u);
  Heap().operations = LockedEngineHeapTable();
  StartEngineCore();
  const uint32_t block = AllocTaggedBlock(100, base_, kAllocKindHigh, 0u, 8);
  ASSERT_NE(block, 0u);
  // The tag sits right behind the 100 bytes. The release has to name the same size to find it and
  // answers 104 for both together.
  EXPECT_EQ(*GuestRecord<be_u32>(block + 100), base_);
  EXPECT_EQ(FreeTaggedBlock(block, 100), 104u);
  StopEngineCore();
  EXPECT_EQ(Passed(), 0u);
  ExpectOneOpenBlock();
}

// The searches as a plain walk of the guest block list, in list order.
uint32_t WalkLowEnd(const EngineHeap& heap, int32_t size, uint32_t alignment) {
  for (uint32_t block = heap.first; block != 0u; block = GuestRecord<EngineHeapBlock>(block)->next) {
    const EngineHeapBlock& b = *GuestRecord<EngineHeapBlock>(block);
    // The padding behind the 28-byte header. The outer remainder turns a full alignment into 0:
    // with alignment 8, a header ending 4 past a multiple of 8 needs 4, and one ending on it needs
    // 0 instead of 8.
    const uint32_t gap = (alignment - (block + 28) % alignment) % alignment;
    // An open block ends the search whatever its size, so the allocator may still refuse the block
    // returned here. A placed block has to match in size and gap.
    if (b.in_use == 0u && (b.placement == kPlacementOpen || (b.size == uint32_t(size) && b.front_gap == gap))) {
      return block;
    }
  }
  return 0;
}

uint32_t WalkHighEnd(const EngineHeap& heap, int32_t size, uint32_t alignment) {
  for (uint32_t block = heap.last; block != 0u; block = GuestRecord<EngineHeapBlock>(block)->prev) {
    const EngineHeapBlock& b = *GuestRecord<EngineHeapBlock>(block);
    const int64_t gap = (alignment - (block + 28) % alignment) % alignment;
    // Counts the block's gaps as room but not the header that a split would need, so an open block
    // found here can still be refused. The 64-bit sum cannot wrap.
    if (b.in_use == 0u && b.placement != kPlacementLow && gap + size <= int64_t{b.front_gap + b.size + b.tail_gap}) {
      return block;
    }
  }
  return 0;
}

// The list runs forward and back in address order, and used counts the
// header, its gap and every block in use.
void ExpectListWhole(uint32_t base, const EngineHeap& heap) {
  int64_t used = heap.first - base;
  uint32_t prev = 0;
  for (uint32_t block = heap.first; block != 0u; block = GuestRecord<EngineHeapBlock>(block)->next) {
    const EngineHeapBlock& b = *GuestRecord<EngineHeapBlock>(block);
    ASSERT_EQ(b.prev, prev);
    // Strictly rising addresses also make a list that loops back stop here instead of running on.
    ASSERT_GT(block, prev);
    if (b.in_use != 0u) used += 28 + b.front_gap + b.size + b.tail_gap;
    prev = block;
  }
  EXPECT_EQ(heap.last, prev);
  EXPECT_EQ(heap.used, used);
}

TEST_F(EngineHeapTest, MixedRequestsAndReleasesPlaceEveryBlockWhereTheListWalkFindsIt) {
  constexpr int32_t kBytes = 12 * 1024;
  GuestStackScratch buffer(kBytes + 8);
  const uint32_t base = (buffer.address() + 7u) & ~7u;
  // A heap laid over an older one in the same buffer starts afresh.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(CreateEngineHeapInBuffer(base, kBytes), base);
    const EngineHeap& heap = *GuestRecord<EngineHeap>(base);
    // Fixed seeds, 7 and then 8, make both rounds repeatable but different.
    std::mt19937 random(7u + static_cast<uint32_t>(round));
    std::vector<uint32_t> live;
    const uint32_t alignments[] = {4, 8, 16, 32, 12, 64};
    for (int step = 0; step < 4000; ++step) {
      // Two steps in five release a block as long as any is live, so the heap fills up while it is
      // being mixed.
      if (!live.empty() && random() % 5 < 2) {
        const size_t at = random() % live.size();
        // A block of size 0 answers 0 on release, so just a negative answer counts as a failure.
        ASSERT_GT(FreeEngineHeapBlock(base, live[at]), -1) << step;
        live.erase(live.begin() + static_cast<ptrdiff_t>(at));
      } else {
        const int32_t strategy = 1 + static_cast<int32_t>(random() % 2);
        // Few sizes, so that freed blocks fit again exactly.
        const int32_t size = static_cast<int32_t>(random() % 12) * 24 + static_cast<int32_t>(random() % 3);
        const uint32_t alignment = alignments[random() % 6];
        // The walk is given 8 for a requested alignment of 4, while the allocator gets the 4
        // itself and is expected to place as for 8.
        const uint32_t align = alignment < 8 ? 8 : alignment;
        const uint32_t expected = strategy == 1 ? WalkLowEnd(heap, size, align) : WalkHighEnd(heap, size, align);
        // Read before the allocation, which may change the block's placement.
        const uint8_t placement = expected != 0u ? GuestRecord<EngineHeapBlock>(expected)->placement : 0;
        const uint32_t payload = AllocateFromEngineHeap(base, strategy, size, 0u, alignment);
        if (payload == 0u) {
          // Only an open candidate can refuse.
          EXPECT_TRUE(expected == 0u || placement == kPlacementOpen) << step;
        } else {
          const uint32_t block = BlockOf(payload);
          // A high-end request cuts its block off the end of the one found, which stays in front
          // of it as the previous block.
          const bool split = strategy == 2 && Block(block).prev == expected;
          EXPECT_TRUE(block == expected || split) << step << " strategy " << strategy;
          EXPECT_EQ(payload % align, 0u) << step;
          live.push_back(payload);
        }
      }
      ExpectListWhole(base, heap);
      // An ASSERT inside ExpectListWhole leaves just that function, so the run has to be stopped
      // here.
      if (HasFailure()) return;
    }
    EXPECT_GT(live.size(), 4u);
    if (round == 0) {
      // A heap used after its teardown indexes its list afresh.
      DestroyAllInList(base);
      const uint32_t expected = WalkLowEnd(heap, 40, 8);
      ASSERT_NE(expected, 0u);
      EXPECT_EQ(BlockOf(AllocateFromEngineHeap(base, 1, 40, 0u, 8)), expected);
    }
  }
  EXPECT_EQ(Passed(), 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
