/*
 * Drives the heap set by slot number and reads the outcome back from the slot table, the heaps'
 * virtual base and size calls, the locks and the block headers. An even slot and the odd one after
 * it share one heap, the even slot taking its low end and the odd one its high end. Several tests
 * record used blocks and free bytes first and compare them at the end, so a block that was not
 * given back, or a refused request that changed a heap, shows.
 */
#include "game/memory/heap_set.h"

#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "heap_set_test_support.h"

#include <gtest/gtest.h>

namespace korvend::core {
namespace {

using HeapSetSlots = HeapSetTest;

TEST_F(HeapSetSlots, EachHeapFillsItsSlotPairAndMatchesItsDescriptor) {
  for (const HeapDescriptor& descriptor : *gHeapDescriptors) {
    uint32_t slot = descriptor.slot;
    SCOPED_TRACE(slot);
    ASSERT_NE(HeapOfSlot(slot), 0u);
    // Both slots of a pair hold the same heap address, so the slot number only chooses the end.
    EXPECT_EQ(HeapOfSlot(slot + 1), HeapOfSlot(slot));
    EXPECT_EQ(HeapSize(slot), uint32_t{descriptor.size});
  }
  EXPECT_EQ(*gHeapSetReady, 1);
}

TEST_F(HeapSetSlots, FindOwningHeapTreatsTheHeapsEndAsOutside) {
  for (uint32_t slot : {kGpuHeapSlot, kPhysicalHeapSlot, kGameHeapSlot}) {
    SCOPED_TRACE(slot);
    uint32_t base = HeapBase(slot);
    uint32_t end = base + HeapSize(slot);
    EXPECT_EQ(FindOwningHeap(base), slot);
    EXPECT_EQ(FindOwningHeap(end - 1), slot);
    // The byte after a heap is either no heap's or the first byte of the next.
    uint32_t after = FindOwningHeap(end);
    EXPECT_NE(after, slot);
    if (after != kNoOwningHeap) {
      EXPECT_EQ(HeapBase(after), end);
    }
  }
  EXPECT_EQ(FindOwningHeap(0), kNoOwningHeap);
  EXPECT_EQ(FindOwningHeap(gHeapSlots.address()), kNoOwningHeap);
}

TEST_F(HeapSetSlots, OddSlotsTakeTheHighEndOfTheSameHeap) {
  auto before = UsageOfAllHeaps();
  for (uint32_t even : {kGpuHeapSlot, kPhysicalHeapSlot, kGameHeapSlot}) {
    SCOPED_TRACE(even);
    uint32_t low = AllocFromHeap(even, 100, 0, 0);
    uint32_t high = AllocFromHeap(even + 1, 100, 0, 0);
    ASSERT_NE(low, 0u);
    ASSERT_NE(high, 0u);
    // Offsets from the base are compared; an address below the base would wrap to a huge offset
    // and fail here.
    EXPECT_LT(low - HeapBase(even), HeapSize(even) / 2);
    EXPECT_GT(high - HeapBase(even), HeapSize(even) / 2);
    // A high-end block belongs to the even slot and is freed through it.
    EXPECT_EQ(FindOwningHeap(high), even);
    FreeToHeap(even, high);
    FreeToHeap(even, low);
  }
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(HeapSetSlots, SlotsWithoutAHeapRefuseAndReleaseTheirLock) {
  auto before = UsageOfAllHeaps();
  EXPECT_EQ(AllocFromHeap(6, 16, 0, 0), 0u);
  EXPECT_EQ(AllocFromHeap(7, 16, 0, 0), 0u);
  // The address lies inside the game heap, so unchanged usage proves that the slot decides which
  // heap is freed to, not the address.
  FreeToHeap(6, HeapBase(kGameHeapSlot) + 64);
  EXPECT_EQ(UsageOfAllHeaps(), before);
  const HeapLock& lock = HeapLockOfSlot(6);
  // A slot pair shares one lock, so slot 6 uses lock 6 / 2 = 3.
  EXPECT_EQ(&lock, &(*gHeapLocks)[3]);
  EXPECT_EQ(lock.owner_thread, 0u);
  EXPECT_EQ(lock.depth, 0u);
}

TEST_F(HeapSetSlots, ZeroBytesStillGetABlockOfTheirOwn) {
  uint32_t first = AllocFromHeap(kGameHeapSlot, 0, 0, 0);
  uint32_t second = AllocFromHeap(kGameHeapSlot, 0, 0, 0);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  // The header ends where the user bytes begin; a request for 0 bytes is recorded there as 4.
  EXPECT_EQ(HeaderAt(first - kInlineHeaderSize).requested_size, 4u);
  FreeToHeap(kGameHeapSlot, second);
  FreeToHeap(kGameHeapSlot, first);
}

TEST_F(HeapSetSlots, ARequestNoHeapCanServeGivesZero) {
  auto before = UsageOfAllHeaps();
  for (uint32_t slot = 0; slot < kHeapSlotCount; ++slot) {
    EXPECT_EQ(AllocFromHeap(slot, HeapSize(slot) + 1, 0, 0), 0u) << "slot " << slot;
  }
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

TEST_F(HeapSetSlots, PrimingLeavesTheGeneralHeapAsItWas) {
  auto before = UsageOfAllHeaps();
  PrimeHeapSet();
  EXPECT_EQ(UsageOfAllHeaps(), before);
}

}  // namespace
}  // namespace korvend::core
