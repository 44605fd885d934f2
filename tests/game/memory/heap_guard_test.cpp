// The guest-heap check on the heap set's heap classes and the small-block
// pool: each names a write past a block, a write after free and a second
// free; checked blocks keep the alignment asked for; and the quarantine holds
// freed blocks back without ever refusing a request that fits without it.

#include "game/memory/descriptor_heap.h"
#include "game/memory/descriptor_heap_guard.h"
#include "game/memory/heap_guard.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_set_guard.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_guard.h"
#include "game/memory/memory_api.h"
#include "game/memory/small_block_pool.h"
#include "game/memory/small_block_pool_guard.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/heap_guard_faults.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvend::core {
namespace {

using test::CheckedHeapUnderTest;

constexpr uint32_t kBlockSize = 32;
constexpr char kOwnerPattern[] = "\"GuardOwner\" \\(0x[0-9A-F]{8}\\)";

// Texts, the descriptor heap's object and its managed memory at fixed
// addresses, committed once.
constexpr uint32_t kTexts = 0x40500000;
constexpr uint32_t kInlineName = kTexts;
constexpr uint32_t kDescriptorName = kTexts + 32;
constexpr uint32_t kOwnerTag = kTexts + 64;
constexpr uint32_t kPart = kTexts + 96;  // HeapDescriptorPart of the inline heap
constexpr uint32_t kInlineObject = kTexts + 128;
constexpr uint32_t kDescriptorObject = 0x40400000;
constexpr uint32_t kManagedBase = 0x30000000;
constexpr uint32_t kManagedSize = 0x100000;

class HeapGuardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kTexts, 0x1000, "heap guard test texts");
    vela::GuestMemory::Commit(kDescriptorObject, 0x50000, "heap guard test descriptor heap");
    vela::GuestMemory::Commit(kManagedBase, kManagedSize, "heap guard test managed memory");
    WriteGuestString(kInlineName, "GuardedHeap", 32);
    WriteGuestString(kDescriptorName, "GuardedGpuHeap", 32);
    WriteGuestString(kOwnerTag, "GuardOwner", 32);
  }
  // Both the test and the child of a death test start from a heap set that
  // exists, so that scratch heaps get the same physical memory in both.
  void SetUp() override { InitHeapSet(); }

  GuestThreadContext thread_;
};

// A checked inline heap of `size` bytes that holds freed blocks back, as the
// heap set's heaps do once the game has started.
uint32_t MakeInlineHeap(uint32_t size) {
  *GuestRecord<HeapDescriptorPart>(kPart) = {size, 32, kInlineName};
  InlineHeapConstruct(kInlineObject, kPart);
  CheckInlineHeap(kInlineObject);
  QuarantineInlineHeap(kInlineObject);
  return kInlineObject;
}

uint32_t MakeDescriptorHeap() {
  DescriptorHeapConstruct(kDescriptorObject, kManagedBase, kManagedSize, kDescriptorName);
  CheckDescriptorHeap(kDescriptorObject);
  QuarantineDescriptorHeap(kDescriptorObject);
  return kDescriptorObject;
}

CheckedHeapUnderTest InlineHeapUnderTest(uint32_t slot) {
  uint32_t heap = MakeInlineHeap(0x10000);
  return {"GuardedHeap \\(inline heap",
          kOwnerPattern,
          kBlockSize,
          [=] { return InlineHeapAllocate(heap, kBlockSize, slot, kOwnerTag, 0); },
          [=](uint32_t block) { InlineHeapFree(heap, block); },
          [=] { InlineHeapStats(heap); },
          [=] { InlineHeapDestroy(heap, 0); }};
}

CheckedHeapUnderTest DescriptorHeapUnderTest(uint32_t slot) {
  uint32_t heap = MakeDescriptorHeap();
  return {"GuardedGpuHeap \\(descriptor heap",
          kOwnerPattern,
          kBlockSize,
          [=] { return DescriptorHeapAllocate(heap, kBlockSize, slot, kOwnerTag, 0); },
          [=](uint32_t block) { DescriptorHeapFree(heap, block); },
          [=] { DescriptorHeapStats(heap); },
          [=] { DescriptorHeapDestroy(heap, 0); }};
}

// A pool built afresh on a game heap that holds no earlier pool and whose
// quarantine a walk has released: its storage, and so every block, lies
// where it lay the first time.
void BuildCheckedSmallBlockPool() {
  if (gSmallBlockHooks->alloc == GuestAddressOf<&SmallBlockPoolAlloc>()) OperatorDelete(gSmallBlockPool->slab_base[0]);
  InlineHeapStats((*gHeapSlots)[kGameHeapSlot]);
  SmallBlockPool();
  CheckSmallBlockPool();
}

// The pool's blocks are freed through the quarantine's length of others;
// the arena's quarantine holds two slots.
CheckedHeapUnderTest SmallBlocksUnderTest(const char* label, uint32_t size, uint32_t quarantine) {
  BuildCheckedSmallBlockPool();
  return {label,
          "none recorded",
          size,
          [=] { return SmallBlockAlloc(size); },
          [](uint32_t block) { SmallBlockFree(block); },
          [=] {
            for (uint32_t i = 0; i < quarantine; ++i) SmallBlockFree(SmallBlockAlloc(size));
          },
          [] {}};
}

TEST_F(HeapGuardTest, InlineHeapsNameEachFaultAtBothEnds) {
  for (uint32_t slot : {4u, 5u}) {
    SCOPED_TRACE(slot);
    test::ExpectEachFaultNamed([=] { return InlineHeapUnderTest(slot); });
  }
}

TEST_F(HeapGuardTest, DescriptorHeapsNameEachFaultAtBothEnds) {
  for (uint32_t slot : {0u, 1u}) {
    SCOPED_TRACE(slot);
    test::ExpectEachFaultNamed([=] { return DescriptorHeapUnderTest(slot); });
  }
}

TEST_F(HeapGuardTest, TheSmallBlockPoolAndArenaNameEachFault) {
  test::ExpectEachFaultNamed([] { return SmallBlocksUnderTest("small-block pool", 16, 4096); });
  test::ExpectEachFaultNamed([] { return SmallBlocksUnderTest("small-block arena", 100, 2); });
}

// Until the game starts, the heap set's heaps are checked but hand a freed
// block out again as they do without the check.
TEST_F(HeapGuardTest, TheHeapSetIsCheckedFromItsCreation) {
  for (uint32_t slot : {kGpuHeapSlot, kPhysicalHeapSlot, kGameHeapSlot}) {
    SCOPED_TRACE(slot);
    uint32_t heap = (*gHeapSlots)[slot];
    EXPECT_TRUE(slot == kGpuHeapSlot ? IsDescriptorHeapChecked(heap) : IsInlineHeapChecked(heap));
    uint32_t block = AllocFromHeap(slot, 100, kOwnerTag, 0);
    FreeToHeap(slot, block);
    EXPECT_EQ(AllocFromHeap(slot, 100, kOwnerTag, 0), block);
    FreeToHeap(slot, block);
  }
}

TEST_F(HeapGuardTest, CheckedBlocksKeepTheAlignmentAskedFor) {
  uint32_t inline_heap = MakeInlineHeap(0x40000);
  uint32_t descriptor_heap = MakeDescriptorHeap();
  for (uint32_t alignment : {16u, 128u, 4096u}) {
    SCOPED_TRACE(alignment);
    uint32_t a = InlineHeapAllocate(inline_heap, 100, 4, kOwnerTag, alignment);
    uint32_t b = DescriptorHeapAllocate(descriptor_heap, 100, 0, kOwnerTag, alignment);
    uint32_t c = DescriptorHeapAllocate(descriptor_heap, 100, 1, kOwnerTag, alignment);
    for (uint32_t block : {a, b, c}) {
      ASSERT_NE(block, 0u);
      EXPECT_EQ(block % alignment, 0u) << fmt::format("0x{:08X}", block);
      // Every byte asked for is the caller's to write.
      FillGuestBytes(block, 100, 0x5A);
    }
    EXPECT_EQ(InlineHeapFree(inline_heap, a), 1u);
    EXPECT_EQ(DescriptorHeapFree(descriptor_heap, b), 1u);
    EXPECT_EQ(DescriptorHeapFree(descriptor_heap, c), 1u);
  }
  InlineHeapStats(inline_heap);
  DescriptorHeapStats(descriptor_heap);
  InlineHeapDestroy(inline_heap, 0);
  DescriptorHeapDestroy(descriptor_heap, 0);
}

// A freed block is not handed out again while it is quarantined; a heap
// whose free room the quarantine holds releases it rather than refuse; a
// walk releases it too, so the statistics read as the callers left the heap;
// and an address no block starts at is still refused as the heap refuses it.
TEST_F(HeapGuardTest, TheQuarantineHoldsBlocksBackButNeverRefusesWhatFits) {
  uint32_t heap = MakeInlineHeap(0x1000);
  uint32_t free_bytes = GuestRecord<HeapStats>(InlineHeapStats(heap))->inline_free_bytes;
  uint32_t first = InlineHeapAllocate(heap, 0x900, 4, kOwnerTag, 0);
  ASSERT_NE(first, 0u);
  ASSERT_EQ(InlineHeapFree(heap, first), 1u);
  EXPECT_EQ(InlineHeapBlockSize(heap, first), 0xFFFFFFFFu) << "a quarantined block is free for its caller";
  uint32_t second = InlineHeapAllocate(heap, 0x100, 4, kOwnerTag, 0);
  EXPECT_NE(second, first);
  // Two blocks of 0x900 bytes do not fit: the first's room comes back.
  uint32_t third = InlineHeapAllocate(heap, 0x900, 4, kOwnerTag, 0);
  EXPECT_NE(third, 0u);
  test::LogRecorder log;
  EXPECT_EQ(InlineHeapFree(heap, third + 8), 0u);
  EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), 1u);
  InlineHeapFree(heap, second);
  InlineHeapFree(heap, third);
  EXPECT_EQ(GuestRecord<HeapStats>(InlineHeapStats(heap))->inline_free_bytes, free_bytes);
  InlineHeapDestroy(heap, 0);
}

}  // namespace
}  // namespace korvend::core
