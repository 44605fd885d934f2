/*
 * Exercises allocation and freeing on a single inline heap per case, checking returned addresses,
 * headers and fill bytes against layouts worked out by hand. Slot 4 carves from the low end and
 * slot 5 from the high end. Unless a case asks for a larger heap alignment, the granule is 32
 * bytes and a block's extent is its size rounded up to 32 plus a 32-byte header. WalkHeap reads
 * back the block chain and the free list, and is also called for its checks alone after a change.
 */
#include "game/memory/inline_heap.h"
#include "tests/game/memory/inline_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::AllBytesAre;
using testing_support::InlineHeapTest;
using testing_support::WalkHeap;

// One byte rounds up to 32 and the header adds 32, giving 64. The four blocks are the start
// sentinel, this block, the free rest and the end sentinel.
TEST_F(InlineHeapTest, OneByteTakesTwoGranules) {
  MakeHeap(0x10000, 0);
  uint32_t block = InlineHeapAllocate(heap_, 1, 4, owner_tag(), 0);
  // The start sentinel takes the first 32 bytes and the block's own header the next 32, so the
  // first user address is base + 64.
  EXPECT_EQ(block, heap().base + 64);
  auto shape = WalkHeap(heap_);
  ASSERT_EQ(shape.blocks.size(), 4u);
  EXPECT_EQ(shape.blocks[1].extent, 64u);
  EXPECT_EQ(shape.blocks[2].extent, 0x10000u - 64 - 64);
}

TEST_F(InlineHeapTest, ALargeBlockTakenAgainHoldsTheAllocatedFillToItsEdgesAndItsNeighboursStay) {
  MakeHeap(0x100000, 0);
  const uint32_t before = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  const uint32_t size = 0x30010;  // starts and ends inside host pages
  const uint32_t large = InlineHeapAllocate(heap_, size, 4, owner_tag(), 0);
  const uint32_t after = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  ASSERT_NE(large, 0u);
  ASSERT_NE(after, 0u);
  // One write in each 4 KiB step puts a byte unlike the allocated fill into every page the block
  // touches, so the second fill has real work to do across the whole block.
  for (uint32_t at = 0; at < size; at += 0x1000) *GuestRecord<uint8_t>(large + at) = 0x11;
  ASSERT_EQ(InlineHeapFree(heap_, large), 1u);

  // The freed hole is the lowest one that fits and has exactly the right extent, so first fit must
  // return the same address.
  EXPECT_EQ(InlineHeapAllocate(heap_, size, 4, owner_tag(), 0), large);
  EXPECT_TRUE(AllBytesAre(large, size, kAllocatedFill));
  EXPECT_TRUE(AllBytesAre(before, 100, kAllocatedFill));
  EXPECT_TRUE(AllBytesAre(after, 100, kAllocatedFill));
  // Start sentinel, before, large, after, the free rest and the end sentinel.
  EXPECT_EQ(WalkHeap(heap_).blocks.size(), 6u);
}

TEST_F(InlineHeapTest, EvenAndOddSlotsFillFromBothEndsUntilTheyMeet) {
  MakeHeap(0x10000, 0);
  const uint32_t extent = 160;  // 100 bytes round to 128, plus the header granule
  const uint32_t low_start = heap().base + 64;
  const uint32_t high_end = heap().base + heap().size - 32;  // the end sentinel's header
  std::vector<uint32_t> low, high;
  for (uint32_t i = 0;; ++i) {
    bool odd = i % 2 == 1;
    uint32_t block = InlineHeapAllocate(heap_, 100, odd ? 5 : 4, owner_tag(), 0);
    if (!block) break;
    // User addresses lie 32 past their header: the first high block starts its header at high_end
    // - 160, so its user address is high_end - 128, and later ones step down by 160.
    if (odd) {
      EXPECT_EQ(block, high_end - (high.size() + 1) * extent + 32) << "high block " << high.size();
      high.push_back(block);
    } else {
      EXPECT_EQ(block, low_start + low.size() * extent) << "low block " << low.size();
      low.push_back(block);
    }
  }
  // Both ends met: what is left is less than one more block.
  auto full = WalkHeap(heap_);
  uint32_t left = 0;
  for (const auto& b : full.blocks) left += (b.flags & kBlockInUse) ? 0 : b.extent;
  EXPECT_LT(left, extent);
  // The two sentinels take 64 bytes, leaving 65472; divided by 160 that is 409 blocks with 32
  // bytes over.
  EXPECT_EQ(low.size() + high.size(), (heap().size - 64) / extent);
  EXPECT_EQ(InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0), 0u);
  EXPECT_EQ(InlineHeapAllocate(heap_, 100, 5, owner_tag(), 0), 0u);

  // Free in an order that exercises merges on either side.
  for (size_t i = 0; i < low.size(); i += 2) EXPECT_EQ(InlineHeapFree(heap_, low[i]), 1u);
  // The high blocks were recorded from the top down, so each one freed here borders the space
  // freed just before it. The odd low blocks that follow have free space on both sides.
  for (uint32_t block : high) EXPECT_EQ(InlineHeapFree(heap_, block), 1u);
  WalkHeap(heap_);
  for (size_t i = 1; i < low.size(); i += 2) EXPECT_EQ(InlineHeapFree(heap_, low[i]), 1u);
  auto empty = WalkHeap(heap_);
  // Only the two sentinels and one free block between them may remain; a missed merge would leave
  // more.
  ASSERT_EQ(empty.blocks.size(), 3u);
  EXPECT_EQ(empty.blocks[1].extent, heap().size - 64);
}

TEST_F(InlineHeapTest, OddSlotTakesTheHighestFittingSpace) {
  MakeHeap(0x10000, 0);
  uint32_t a = InlineHeapAllocate(heap_, 100, 5, owner_tag(), 0);  // 160 bytes at the very top
  uint32_t b = InlineHeapAllocate(heap_, 100, 5, owner_tag(), 0);
  uint32_t c = InlineHeapAllocate(heap_, 500, 5, owner_tag(), 0);  // 544 bytes
  uint32_t d = InlineHeapAllocate(heap_, 100, 5, owner_tag(), 0);
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(a, heap().base + heap().size - 32 - 128);
  ASSERT_EQ(InlineHeapFree(heap_, a), 1u);
  ASSERT_EQ(InlineHeapFree(heap_, c), 1u);
  // Too big for the top hole, fits c's: carved from the top of c's hole.
  uint32_t e = InlineHeapAllocate(heap_, 300, 5, owner_tag(), 0);
  // The request for 300 needs 320 + 32 = 352 bytes. The top hole has only 160, so it comes from
  // the upper part of c's 544-byte hole, leaving 192 bytes free below it.
  EXPECT_EQ(e + 320, b - 32) << "flush against b's header";
  // Fits the top hole exactly: taken whole.
  EXPECT_EQ(InlineHeapAllocate(heap_, 128, 5, owner_tag(), 0), a);
  WalkHeap(heap_);
}

TEST_F(InlineHeapTest, FreeMergesWithFreeNeighboursOnBothSides) {
  MakeHeap(0x10000, 0);
  uint32_t a = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t b = InlineHeapAllocate(heap_, 200, 4, owner_tag(), 0);
  uint32_t c = InlineHeapAllocate(heap_, 300, 4, owner_tag(), 0);
  uint32_t d = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  ASSERT_TRUE(a && b && c && d);
  // Freeing a and c first leaves b between two free blocks, while d keeps c apart from the free
  // rest.
  ASSERT_EQ(InlineHeapFree(heap_, a), 1u);
  ASSERT_EQ(InlineHeapFree(heap_, c), 1u);
  auto before = WalkHeap(heap_);
  EXPECT_EQ(before.free_blocks.size(), 3u);  // a, c and the rest after d

  ASSERT_EQ(InlineHeapFree(heap_, b), 1u);
  auto after = WalkHeap(heap_);
  ASSERT_EQ(after.blocks.size(), 5u);  // sentinel, a+b+c, d, rest, sentinel
  EXPECT_EQ(after.blocks[1].header, a - 32);
  // Extents are 160 for a, 256 for b and 352 for c, so the merged block spans 768 bytes, which is
  // also the distance from a to d.
  EXPECT_EQ(after.blocks[1].extent, d - a);
  EXPECT_EQ(after.free_blocks, (std::vector<uint32_t>{a - 32, after.blocks[3].header}));
  // The sizes are the rounded ones, 224 for 200 and 320 for 300, so the slack past the requested
  // bytes must carry the freed fill too.
  EXPECT_TRUE(AllBytesAre(b, 224, 0xDD));
  EXPECT_TRUE(AllBytesAre(c, 320, 0xDD));
}

TEST_F(InlineHeapTest, UserAddressesMeetTheRequestedAlignment) {
  struct Case {
    uint32_t heap_alignment, alignment, size;
  };
  const Case cases[] = {
      {0, 16, 1}, {0, 32, 40}, {0, 64, 10}, {0, 4096, 100}, {0, 0x10000, 32}, {128, 64, 1}, {128, 1024, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heap alignment " << c.heap_alignment << ", alignment " << c.alignment);
    MakeHeap(0x80000, c.heap_alignment);
    // A request below the granule still gets granule alignment: asking for 16 in a heap with
    // granule 32 gives a multiple of 32.
    uint32_t expected = std::max(c.alignment, granule());
    // Offsets of the free block's start so that not every header is aligned.
    for (uint32_t lead : {0u, 1u, 100u, 1000u}) {
      if (lead) {
        ASSERT_NE(InlineHeapAllocate(heap_, lead, 4, owner_tag(), 0), 0u);
      }
      uint32_t block = InlineHeapAllocate(heap_, c.size, 4, owner_tag(), c.alignment);
      ASSERT_NE(block, 0u) << "lead " << lead;
      EXPECT_EQ(block % expected, 0u) << std::hex << "block 0x" << block;
      // The header keeps only the low 16 bits of the alignment, so a request for 0x10000 is
      // recorded as 0.
      EXPECT_EQ(uint32_t{HeaderAt(block - 32).alignment}, c.alignment & 0xFFFF);
      EXPECT_TRUE(AllBytesAre(block, c.size, 0xCD));
      WalkHeap(heap_);
    }
  }
}

TEST_F(InlineHeapTest, AlignedExactFitIsTakenWhole) {
  MakeHeap(0x10000, 0);
  uint32_t base = heap().base;
  // Leave a free hole of exactly 160 bytes whose user address is 64-aligned.
  uint32_t pad = InlineHeapAllocate(heap_, 32, 4, owner_tag(), 0);  // 64 bytes: next user at base+128
  uint32_t hole = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  // Without this block in use, the freed hole would merge with the free rest and no longer be an
  // exact fit.
  uint32_t after = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  ASSERT_EQ(pad, base + 64);
  ASSERT_EQ(hole, base + 128);
  ASSERT_NE(after, 0u);
  ASSERT_EQ(InlineHeapFree(heap_, hole), 1u);
  // A hole of exactly the needed extent has no room to shift the block, so it serves an aligned
  // request only when its user address is already aligned, as base + 128 is for 64.
  EXPECT_EQ(InlineHeapAllocate(heap_, 100, 4, owner_tag(), 64), hole);
  WalkHeap(heap_);
}

TEST_F(InlineHeapTest, AllocationFillsAndLabelsTheBlock) {
  MakeHeap(0x10000, 0);
  uint32_t low = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 32);
  ASSERT_NE(low, 0u);
  const InlineBlockHeader& l = HeaderAt(low - 32);
  EXPECT_EQ(uint32_t{l.flags}, 0x80u);
  EXPECT_EQ(uint32_t{l.marker}, 0u);
  EXPECT_EQ(uint32_t{l.alignment}, 32u);
  EXPECT_EQ(uint32_t{l.requested_size}, 100u);
  EXPECT_EQ(uint32_t{l.owner_tag}, owner_tag());
  EXPECT_EQ(uint32_t{l.sequence}, 1u);
  EXPECT_TRUE(AllBytesAre(low, 100, 0xCD));
  EXPECT_TRUE(AllBytesAre(low + 100, 28, 0xFF)) << "only the requested size is filled";

  EXPECT_EQ(InlineHeapAllocate(heap_, 0x20000, 4, owner_tag(), 0), 0u) << "counts although it fails";
  // The heap's marker is copied into blocks allocated from now on; the block above was labelled
  // while it was 0.
  heap().marker = 1;
  uint32_t high = InlineHeapAllocate(heap_, 40, 5, owner_tag(), 4096);
  ASSERT_NE(high, 0u);
  const InlineBlockHeader& h = HeaderAt(high - 32);
  EXPECT_EQ(uint32_t{h.flags}, 0xC0u);
  EXPECT_EQ(uint32_t{h.marker}, 1u);
  EXPECT_EQ(uint32_t{h.alignment}, 0u) << "the heap's alignment parameter, not the request";
  EXPECT_EQ(uint32_t{h.requested_size}, 40u);
  // The first block took number 1 and the refused request used up 2, so this one gets 3.
  EXPECT_EQ(uint32_t{h.sequence}, 3u);
  EXPECT_EQ(uint32_t{heap().sequence}, 3u);
  EXPECT_EQ(InlineHeapBlockSize(heap_, high), 40u);

  ASSERT_EQ(InlineHeapFree(heap_, low), 1u);
  const InlineBlockHeader& freed = HeaderAt(low - 32);
  EXPECT_EQ(uint32_t{freed.flags}, 0u);
  EXPECT_EQ(uint32_t{freed.owner_tag}, kFreeBlockTag.address());
  EXPECT_TRUE(AllBytesAre(low, 128, 0xDD)) << "freeing fills up to the next header";
  // A freed block has no size to report, and the answer is all ones instead of 0.
  EXPECT_EQ(InlineHeapBlockSize(heap_, low), 0xFFFFFFFFu);
  WalkHeap(heap_);
}

TEST_F(InlineHeapTest, RequestsThatCannotBeMetReturnZero) {
  MakeHeap(0x10000, 0);
  LogRecorder log;
  auto before = WalkHeap(heap_);
  uint32_t room = heap().size - 64;  // the one free block's extent
  // Room is 65472, so the largest request is 65440; one byte more rounds to 65472 and no longer
  // fits with its header. Size 0xFFFFFFE1 is the smallest that rounds up to 2^32, which would
  // become 0 in 32-bit arithmetic and seem to fit. The 0x10000 case would fit at the start of the
  // free block, but the next aligned address is past the heap's end.
  const struct {
    uint32_t size, slot, alignment;
  } cases[] = {
      {room - 32 + 1, 4, 0}, {room - 32 + 1, 5, 0}, {0xFFFFFFFF, 4, 0}, {0xFFFFFFE1, 5, 0},
      {room - 64, 4, 0x10000},  // fits only unaligned
      {16, 4, 48},              // not a power of two
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InlineHeapAllocate(heap_, c.size, c.slot, owner_tag(), c.alignment), 0u)
        << std::hex << "size 0x" << c.size << " slot " << c.slot << " alignment 0x" << c.alignment;
    EXPECT_EQ(WalkHeap(heap_), before);
  }
  // Only the malformed alignment counts as an error; the requests that are merely too large are
  // refused without an error line.
  EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), 1u) << "the bad alignment is reported";
  EXPECT_EQ(InlineHeapAllocate(heap_, room - 32, 4, owner_tag(), 0), heap().base + 64) << "the largest that fits";
  // The heap is now completely full, so even the smallest request from the other end fails.
  EXPECT_EQ(InlineHeapAllocate(heap_, 1, 5, owner_tag(), 0), 0u);
  WalkHeap(heap_);
}

}  // namespace
}  // namespace korvend::core
