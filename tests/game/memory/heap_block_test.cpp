/*
 * Tests the arithmetic on single heap block records: padding for alignment, splitting, adjacency,
 * fit, reset, size-class counting and the printed form. The blocks are plain local values with
 * made-up addresses, so no heap is needed and the memory they describe is not touched. Only the
 * formatting test loads the title image, because it prints an owner tag that lives there.
 */
#include "game/memory/heap_block.h"

#include "game/memory/image_constants_heap.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::core {
namespace {

// Fields not passed in are zero, so a test sets only those it is about.
HeapBlock Block(uint32_t flags, uint32_t start, uint32_t size) {
  HeapBlock block{};
  block.flags = flags;
  block.start = start;
  block.size = size;
  return block;
}

TEST(HeapBlock, AlignmentArithmetic) {
  struct Case {
    uint32_t start, size, request, alignment, front_padding, tail_misalignment;
  };
  // Front padding is the distance from the start up to the next aligned address. Tail misalignment
  // is how far a request placed at the very end overshoots an aligned address: in the first row
  // 0x1008 + 0x100 - 0x10 = 0x10F8, which is 8 past a multiple of 16.
  const Case cases[] = {
      {0x1008, 0x100, 0x10, 16, 8, 8},
      {0x1010, 0x100, 0x10, 16, 0, 0},
      {0x1020, 0x1000, 0x30, 0x1000, 0xFE0, 0xFF0},
      {0x0, 0x40, 0x40, 32, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "start 0x" << c.start << " alignment 0x" << c.alignment);
    HeapBlock block = Block(0, c.start, c.size);
    EXPECT_EQ(HeapBlockFrontPadding(block, c.alignment), c.front_padding);
    EXPECT_EQ(HeapBlockTailMisalignment(block, c.request, c.alignment), c.tail_misalignment);
  }
}

TEST(HeapBlock, CarvesLeaveTheBlockNonEmptyOrRefuse) {
  HeapBlock whole = Block(0, 0x1000, 100);
  // Filled with junk so that a refused carve can be seen to zero start and size.
  HeapBlock out = Block(0, 0xAAAA, 0xBBBB);
  // Taking all 100 bytes would leave an empty block, so the carve is refused and `whole` stays as
  // it was.
  CarveHeapBlockFront(whole, 100, out);
  EXPECT_EQ(uint32_t{out.start}, 0u);
  EXPECT_EQ(uint32_t{out.size}, 0u);
  EXPECT_EQ(uint32_t{whole.start}, 0x1000u);
  EXPECT_EQ(uint32_t{whole.size}, 100u);
  CarveHeapBlockBack(whole, 101, out);
  EXPECT_EQ(uint32_t{out.size}, 0u);
  EXPECT_EQ(uint32_t{whole.size}, 100u);

  HeapBlock front = Block(0, 0x1000, 101);
  out.owner_tag = 0x1234;
  CarveHeapBlockFront(front, 100, out);
  EXPECT_EQ(uint32_t{out.start}, 0x1000u);
  EXPECT_EQ(uint32_t{out.size}, 100u);
  EXPECT_EQ(uint32_t{out.owner_tag}, 0x1234u) << "only start and size are the carve's";
  EXPECT_EQ(uint32_t{front.start}, 0x1064u);
  EXPECT_EQ(uint32_t{front.size}, 1u);

  HeapBlock back = Block(0, 0x2000, 0x100);
  // The size names what the block keeps, not what `out` receives: the block retains the last 0x40
  // bytes and `out` gets the 0xC0 in front of them. In a front carve the size is what `out`
  // receives.
  CarveHeapBlockBack(back, 0x40, out);
  EXPECT_EQ(uint32_t{out.start}, 0x2000u);
  EXPECT_EQ(uint32_t{out.size}, 0xC0u);
  EXPECT_EQ(uint32_t{back.start}, 0x20C0u);
  EXPECT_EQ(uint32_t{back.size}, 0x40u);
}

TEST(HeapBlock, AdjacencyAndFitNeedFreeBlocks) {
  HeapBlock a = Block(0, 0x1000, 0x100);
  HeapBlock b = Block(0, 0x1100, 0x100);
  HeapBlock used = Block(kHeapBlockInUse, 0x1100, 0x100);
  HeapBlock gap = Block(0, 0x1120, 0x100);
  // Order matters: the first block has to end where the second starts, here 0x1000 + 0x100 =
  // 0x1100. `gap` begins 0x20 bytes too late.
  EXPECT_TRUE(AreHeapBlocksAdjacent(a, b));
  EXPECT_FALSE(AreHeapBlocksAdjacent(b, a));
  EXPECT_FALSE(AreHeapBlocksAdjacent(a, used));
  EXPECT_FALSE(AreHeapBlocksAdjacent(a, gap));

  HeapBlock odd = Block(0, 0x1008, 0x108);
  EXPECT_TRUE(HeapBlockFits(odd, 0x100, 16)) << "exact fit after 8 bytes of padding";
  EXPECT_FALSE(HeapBlockFits(odd, 0x101, 16));
  EXPECT_FALSE(HeapBlockFits(Block(kHeapBlockInUse, 0x1000, 0x1000), 0x10, 16));
  // In 32 bits, 0xFFFFFFFC plus 8 bytes of padding wraps to 4, which would seem to fit into 0x108.
  EXPECT_FALSE(HeapBlockFits(odd, 0xFFFFFFFC, 16)) << "a huge request must not wrap into a fit";
}

TEST(HeapBlock, ResetKeepsTheHeapsFlagBitsAndSizeClassesCount) {
  HeapBlock block = Block(kHeapBlockInUse | 0x5, 0x1000, 0x100);
  block.alignment = 32;
  block.owner_tag = 0x82000000;
  block.sequence = 7;
  ResetHeapBlock(block);
  EXPECT_EQ(uint32_t{block.flags}, 0x5u);
  // The OR is zero only if every one of the five fields is.
  EXPECT_EQ(uint32_t{block.start} | block.size | block.alignment | block.owner_tag | block.sequence, 0u);

  HeapSizeClassCounts counts{};
  // The sizes sit on class borders: 0xFF is the last of class 0 and 0x100 the first of class 1,
  // 0xFFFF still belongs to class 2 and 0x10000 opens class 3, and 0x100000 falls in class 4.
  CountHeapBlock(Block(kHeapBlockInUse, 0, 0xFF), counts);
  CountHeapBlock(Block(kHeapBlockInUse, 0, 0x100), counts);
  CountHeapBlock(Block(0, 0, 0xFFFF), counts);
  CountHeapBlock(Block(0, 0, 0x10000), counts);
  CountHeapBlock(Block(0, 0, 0x100000), counts);
  const uint32_t expected_used[] = {1, 1, 0, 0, 0};
  const uint32_t expected_free[] = {0, 0, 1, 1, 1};
  for (uint32_t i = 0; i < kHeapSizeClassCount; ++i) {
    EXPECT_EQ(uint32_t{counts.used[i]}, expected_used[i]) << "used class " << i;
    EXPECT_EQ(uint32_t{counts.free[i]}, expected_free[i]) << "free class " << i;
  }
}

TEST(HeapBlock, FormatGivesTheFieldsInOrder) {
  LoadTitleImage();
  HeapBlock block = Block(kHeapBlockInUse, 0xA0001000, 0x240);
  block.alignment = 0x80;
  block.sequence = 42;
  block.owner_tag = kFreeBlockTag.address();
  // The index is padded to five columns. U or F comes from the flags alone, so a used block prints
  // U even with the free tag.
  EXPECT_EQ(FormatHeapBlock(block, 3), "    3 U 0xA0001000 0x00000240 align 0x80 seq 42 <free>");
  block.flags = 0;
  block.owner_tag = 0;
  // A zero owner tag prints as nothing, which leaves the line ending in a space.
  EXPECT_EQ(FormatHeapBlock(block, 12), "   12 F 0xA0001000 0x00000240 align 0x80 seq 42 ");
}

}  // namespace
}  // namespace korvend::core
