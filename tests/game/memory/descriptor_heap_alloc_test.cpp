/*
 * Drives a heap that keeps its bookkeeping in a fixed array of nodes, linked into a list of blocks
 * in address order and a list of spares. An allocation splits a free block, taking spare nodes for
 * alignment padding and for the remainder, and a free joins neighbouring free blocks and gives
 * nodes back. The fixture's Allocate and Free make the calls, and WalkHeap reads the lists back as
 * a shape to compare. WalkHeap also checks the lists as it goes, so some tests end with it and
 * ignore its result.
 */
#include "game/memory/descriptor_heap.h"
#include "game/memory/image_constants_descriptor_heap.h"
#include "platform/kernel/physical_memory.h"
#include "tests/game/memory/descriptor_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::DescriptorHeapTest;
using testing_support::HeapShape;
using testing_support::kManagedBase;
using testing_support::kManagedSize;
using testing_support::kObjectAddress;
using testing_support::kOwnerTag;
using testing_support::kUsableEnd;
using testing_support::kUsableSize;
using testing_support::kUsableStart;
using testing_support::NodeView;
using testing_support::WalkHeap;

TEST_F(DescriptorHeapTest, FreshHeapIsOneFreeNodeOverTheUsableAreaAndTheRestSpare) {
  EXPECT_EQ(uint32_t{heap().class_table}, kDescriptorHeapClass.address());
  EXPECT_EQ(uint32_t{heap().usable_start}, kUsableStart);
  EXPECT_EQ(uint32_t{heap().usable_end}, kUsableEnd);
  EXPECT_EQ(uint32_t{heap().block_list}, kObjectAddress + 16);
  EXPECT_EQ(uint32_t{heap().spare_list}, kObjectAddress + 28);
  EXPECT_EQ(uint32_t{heap().node_array}, kObjectAddress + 40);
  // Base and size are the descriptor's, not the usable area's.
  EXPECT_EQ(CallVirtual<uint32_t>(kObjectAddress, kHeapBaseSlot), kManagedBase);
  EXPECT_EQ(CallVirtual<uint32_t>(kObjectAddress, kHeapSizeSlot), kManagedSize);

  HeapShape shape = WalkHeap(kObjectAddress);
  ASSERT_EQ(shape.blocks.size(), 1u);
  EXPECT_FALSE(shape.blocks[0].in_use);
  EXPECT_EQ(shape.blocks[0].start, kUsableStart);
  EXPECT_EQ(shape.blocks[0].size, kUsableSize);
  // The single free block already occupies one node of the array.
  EXPECT_EQ(shape.spares.size(), kDescriptorHeapNodeCount - 1);
}

TEST_F(DescriptorHeapTest, CreateTakesTheNextObjectOverWriteCombinedMemory) {
  GuestStackScratch descriptor(sizeof(HeapDescriptor));
  HeapDescriptor& d = *descriptor.as<HeapDescriptor>();
  d.slot = 0;
  d.size = 0x20000;
  d.alignment = 0x1000;  // not used by this class
  d.name = testing_support::kHeapName;
  // The address passed on lies 4 bytes inside the descriptor, not at its start.
  uint32_t part = descriptor.address() + 4;

  // Starts from the current count, since heaps may already exist, and fills the static array so
  // that the call after the loop has no entry left.
  while (*gDescriptorHeapCount < kDescriptorHeapCapacity) {
    uint32_t index = *gDescriptorHeapCount;
    uint32_t object = CreateDescriptorHeap(part);
    ASSERT_EQ(object, gDescriptorHeaps.address() + index * sizeof(DescriptorHeap));
    EXPECT_EQ(uint32_t{*gDescriptorHeapCount}, index + 1);
    const DescriptorHeap& created = DescriptorHeapAt(object);
    EXPECT_EQ(uint32_t{created.class_table}, kDescriptorHeapClass.address());
    EXPECT_EQ(kernel::QueryPhysicalProtect(created.base), 0x404u) << "write-combined memory";
    EXPECT_EQ(uint32_t{created.size}, 0x20000u);
    EXPECT_EQ(uint32_t{created.name}, testing_support::kHeapName);
    EXPECT_EQ(uint32_t{created.usable_start}, uint32_t{created.base});
    EXPECT_EQ(uint32_t{created.usable_end}, created.base + 0x20000);
    // The first even-slot block of a new heap starts at its base, which shows that the new object
    // works through its class table.
    EXPECT_EQ(CallVirtual<uint32_t>(object, kHeapAllocateSlot, 64u, 0u, kOwnerTag, 0u), uint32_t{created.base});
  }
  // Created after the loop, so the one error counted belongs to the refused call.
  LogRecorder log;
  EXPECT_EQ(CreateDescriptorHeap(part), 0u) << "the static array is full";
  EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), 1u);
}

TEST_F(DescriptorHeapTest, EvenSlotTakesFirstFitFromBelowOddSlotFromAbove) {
  uint32_t a = Allocate(1, 0);  // rounds up to 32
  uint32_t b = Allocate(100, 0);
  uint32_t c = Allocate(64, 1);
  uint32_t d = Allocate(33, 1);
  EXPECT_EQ(a, kUsableStart);
  EXPECT_EQ(b, kUsableStart + 32);
  EXPECT_EQ(c, kUsableEnd - 64);
  // 33 rounds up to 64 and sits directly below c: 64 + 64 = 128 from the end.
  EXPECT_EQ(d, kUsableEnd - 128);

  HeapShape shape = WalkHeap(kObjectAddress);
  ASSERT_EQ(shape.blocks.size(), 5u);
  EXPECT_EQ(shape.blocks[0].size, 32u);
  EXPECT_EQ(shape.blocks[1].size, 128u);
  EXPECT_FALSE(shape.blocks[2].in_use);
  EXPECT_EQ(shape.blocks[2].size, kUsableSize - 32 - 128 - 64 - 64);
  for (size_t i : {0, 1, 3, 4}) {
    EXPECT_TRUE(shape.blocks[i].in_use);
    EXPECT_EQ(shape.blocks[i].owner_tag, kOwnerTag);
    EXPECT_EQ(shape.blocks[i].alignment, 32u);
  }
  // The counter is copied before it is incremented.
  EXPECT_EQ(shape.blocks[0].sequence, 0u);
  EXPECT_EQ(shape.blocks[1].sequence, 1u);
  // Blocks are listed by address, so c, allocated third, comes last, and d, allocated fourth,
  // comes just before it.
  EXPECT_EQ(shape.blocks[4].sequence, 2u);
  EXPECT_EQ(shape.blocks[3].sequence, 3u);
  EXPECT_EQ(uint32_t{heap().sequence}, 4u);
}

TEST_F(DescriptorHeapTest, OddSlotTakesTheTopOfTheHighestFreeBlockThatFits) {
  uint32_t low = Allocate(0x100, 0);
  ASSERT_NE(Allocate(0x40, 0), 0u);
  ASSERT_EQ(Free(low), 1u);  // a 0x100 hole at the bottom
  // Leave 0x40 bytes free at the top of the area between the two ends.
  ASSERT_NE(Allocate(kUsableSize - 0x140 - 0x40, 1), 0u);

  // Offsets from the start are now: free up to 0x100, used up to 0x140, free up to 0x180, used to
  // the end. The upper gap holds 0x40 bytes, so 0x80 falls back to the hole and starts at 0x100 -
  // 0x80.
  EXPECT_EQ(Allocate(0x80, 1), kUsableStart + 0x80) << "too big for the upper gap: top of the hole";
  EXPECT_EQ(Allocate(0x20, 1), kUsableStart + 0x160) << "top of the upper gap";
  WalkHeap(kObjectAddress);
}

// One request for 0x40 bytes: the parity of slot picks the end it is served from, and
// expected_start is where the block must land.
struct AlignedCase {
  uint32_t slot;
  uint32_t alignment;
  uint32_t expected_start;
  uint32_t padding;  // free bytes split off for alignment (in front low, behind high)
};

void PrintTo(const AlignedCase& c, std::ostream* os) {
  *os << fmt::format("slot {} alignment 0x{:X}", c.slot, c.alignment);
}

class DescriptorHeapAlignmentTest : public DescriptorHeapTest, public ::testing::WithParamInterface<AlignedCase> {};

// One 32-byte block is taken from the end first, so the free block starts at
// kUsableStart + 0x20 (64-aligned) and ends at kUsableEnd - 0x20 (4096-aligned).
constexpr uint32_t kFreeLow = kUsableStart + 0x20;
constexpr uint32_t kFreeHigh = kUsableEnd - 0x20;

// Alignments 0 and 16 act as the 32-byte minimum. At the high end the block moves down until its
// start is aligned: for 128 it starts 0x80 below kFreeHigh and leaves 0x80 - 0x40 = 0x40 free
// behind it, and for 4096 it leaves 0x1000 - 0x40 = 0xFC0.
INSTANTIATE_TEST_SUITE_P(
    Alignments, DescriptorHeapAlignmentTest,
    ::testing::Values(AlignedCase{0, 0, kFreeLow, 0}, AlignedCase{0, 16, kFreeLow, 0},
                      AlignedCase{0, 64, kFreeLow, 0}, AlignedCase{0, 128, kFreeLow + 0x40, 0x40},
                      AlignedCase{0, 4096, kFreeLow + 0xFC0, 0xFC0}, AlignedCase{1, 0, kFreeHigh - 0x40, 0},
                      AlignedCase{1, 64, kFreeHigh - 0x40, 0}, AlignedCase{1, 128, kFreeHigh - 0x80, 0x40},
                      AlignedCase{1, 4096, kFreeHigh - 0x1000, 0xFC0}));

TEST_P(DescriptorHeapAlignmentTest, AlignmentPaddingBecomesAFreeNodeOfItsOwn) {
  const AlignedCase& c = GetParam();
  // Taken from the same end as the block under test, so that the free block begins or ends where
  // kFreeLow and kFreeHigh say.
  ASSERT_NE(Allocate(32, c.slot), 0u);
  uint32_t block = Allocate(0x40, c.slot, c.alignment);
  ASSERT_EQ(block, c.expected_start);

  HeapShape shape = WalkHeap(kObjectAddress);
  // Low end: [32][padding][block][rest]; high end: [rest][block][padding][32].
  ASSERT_EQ(shape.blocks.size(), c.padding ? 4u : 3u);
  bool low = c.slot % 2 == 0;
  // Padding shifts the block's index just at the low end, where it lies in front; at the high end
  // the block always follows the free rest.
  size_t at = low ? (c.padding ? 2 : 1) : 1;
  const NodeView& taken = shape.blocks[at];
  EXPECT_TRUE(taken.in_use);
  EXPECT_EQ(taken.start, c.expected_start);
  EXPECT_EQ(taken.size, 0x40u);
  EXPECT_EQ(taken.alignment, std::max(c.alignment, 32u));
  if (c.padding) {
    const NodeView& padding = shape.blocks[low ? at - 1 : at + 1];
    EXPECT_FALSE(padding.in_use);
    EXPECT_EQ(padding.size, c.padding);
    // The tag tells a free node split off for alignment from the remainder of the block that was
    // split.
    EXPECT_EQ(padding.owner_tag, kDescriptorPaddingTag.address());
    EXPECT_EQ(padding.alignment, 0u);
  }
  const NodeView& rest = shape.blocks[low ? at + 1 : at - 1];
  EXPECT_FALSE(rest.in_use);
  EXPECT_EQ(rest.owner_tag, kDescriptorRemainderTag.address());
  EXPECT_EQ(rest.alignment, 0u);

  // Freeing the block joins padding, block and rest again.
  EXPECT_EQ(Free(block), 1u);
  EXPECT_EQ(WalkHeap(kObjectAddress).blocks.size(), 2u);
}

TEST_F(DescriptorHeapTest, WithoutSpareNodesOnlyAllocationsThatNeedNoSplitSucceed) {
  // Each 32-byte block from the low end takes one node; the free rest is last.
  std::vector<uint32_t> blocks;
  // With N nodes this makes N - 2 blocks; the free rest takes one more node, which leaves one
  // spare.
  for (uint32_t i = 0; i + 2 < kDescriptorHeapNodeCount; ++i) blocks.push_back(Allocate(32, 0));
  ASSERT_EQ(blocks.back(), kUsableStart + (kDescriptorHeapNodeCount - 3) * 32);
  ASSERT_EQ(WalkHeap(kObjectAddress).spares.size(), 1u);
  const uint32_t rest_start = blocks.back() + 32;

  LogRecorder log;
  // Padding in front and a rest behind need two nodes; one is left.
  HeapShape before = WalkHeap(kObjectAddress);
  EXPECT_EQ(Allocate(32, 0, 4096), 0u);
  // A refused request must leave both lists as they were, so the node shortage has to be noticed
  // before any block is split.
  EXPECT_EQ(WalkHeap(kObjectAddress), before);

  EXPECT_EQ(Allocate(32, 0), rest_start) << "a split that needs one node";
  before = WalkHeap(kObjectAddress);
  ASSERT_TRUE(before.spares.empty());
  EXPECT_EQ(Allocate(32, 0), 0u);
  EXPECT_EQ(Allocate(32, 1), 0u);
  EXPECT_EQ(Allocate(32, 1, 4096), 0u);
  EXPECT_EQ(WalkHeap(kObjectAddress), before);
  // One warning for the request that lacked a second node and three for those made with no spare
  // at all.
  EXPECT_EQ(log.Texts("core", spdlog::level::warn).size(), 4u);

  // An exact fit needs no node, and neither does a free between used blocks.
  const uint32_t rest_size = kUsableEnd - (rest_start + 32);
  EXPECT_EQ(Allocate(rest_size, 0), rest_start + 32);
  EXPECT_EQ(Allocate(32, 0), 0u) << "the heap is full";
  // Both neighbours are in use, so nothing is joined and the node just becomes free. It is then
  // the one free block, so an odd slot finds it too.
  EXPECT_EQ(Free(blocks[5]), 1u);
  EXPECT_EQ(Allocate(32, 1), blocks[5]);
  WalkHeap(kObjectAddress);
}

TEST_F(DescriptorHeapTest, RequestsLargerThanAnyFreeBlockFail) {
  EXPECT_EQ(Allocate(kUsableSize + 1, 0), 0u);
  // Rounding 0xFFFFFFFF up to a multiple of 32 in 32 bits would give 0, which would fit any free
  // block.
  EXPECT_EQ(Allocate(0xFFFFFFFF, 1), 0u) << "rounding must not wrap round to a small size";
  // The usable area starts 0x20 past a 4096-byte boundary, so the padding would be 0xFE0 bytes
  // while the request leaves just 32.
  EXPECT_EQ(Allocate(kUsableSize - 32, 0, 4096), 0u) << "fits only without the padding";
  // Succeeds only if the three refused requests left the heap as one undivided free block.
  EXPECT_EQ(Allocate(kUsableSize, 1), kUsableStart) << "an exact fit";
  WalkHeap(kObjectAddress);
}

}  // namespace
}  // namespace korvend::core
