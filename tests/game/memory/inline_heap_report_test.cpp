/*
 * Checks the two ways an inline heap describes itself: the statistics record kept inside the heap
 * object at +72, and the text lines of a dump. Each test builds a heap with a known layout and
 * compares the report with numbers worked out from that layout or gathered by WalkHeap.
 * InlineHeapStats counts at the moment of the call, so the record goes stale with the next
 * allocation.
 */
#include "game/memory/inline_heap.h"
#include "platform/crt/memory_functions.h"
#include "tests/game/memory/inline_heap_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace korvend::core {
namespace {

using testing_support::InlineHeapTest;
using testing_support::WalkHeap;

TEST_F(InlineHeapTest, StatsCountTheBlocksOfBothKinds) {
  MakeHeap(0x10000, 0);
  uint32_t a = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t b = InlineHeapAllocate(heap_, 1000, 4, owner_tag(), 0);
  // Keeps the merged a and b apart from the free rest, which makes two free blocks: 1216 bytes and
  // 63552 bytes.
  ASSERT_NE(InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0), 0u);
  ASSERT_NE(InlineHeapAllocate(heap_, 500, 5, owner_tag(), 0), 0u);
  ASSERT_EQ(InlineHeapFree(heap_, a), 1u);
  ASSERT_EQ(InlineHeapFree(heap_, b), 1u);  // merges with a: 160 + 1056
  // A filler pattern tells words the query writes, even with zero, from words it leaves alone.
  crt::memset(heap_ + 72, 0xEE, sizeof(HeapStats));

  EXPECT_EQ(InlineHeapStats(heap_), heap_ + 72);
  const HeapStats& stats = heap().stats;
  auto shape = WalkHeap(heap_);
  uint32_t free_bytes = 0, largest = 0;
  for (const auto& block : shape.blocks) {
    if (block.flags & kBlockInUse) continue;
    // Free bytes count whole extents, headers included.
    free_bytes += block.extent;
    largest = std::max(largest, block.extent);
  }
  EXPECT_EQ(uint32_t{stats.name}, name_address());
  EXPECT_EQ(uint32_t{stats.used_blocks}, 4u) << "two blocks and the two sentinels";
  EXPECT_EQ(uint32_t{stats.free_blocks}, 2u);
  EXPECT_EQ(uint32_t{stats.inline_free_bytes}, free_bytes);
  // 64 is the two sentinels at 32 each; 160 and 544 are the live requests of 100 and 500 plus a
  // 32-byte header, rounded up to 32.
  EXPECT_EQ(free_bytes, 0x10000u - 64 - 160 - 544);
  EXPECT_EQ(uint32_t{stats.largest_free_block}, largest);
  EXPECT_EQ(uint32_t{stats.heap_size}, 0x10000u);
  // Words the inline heap does not answer: +4 to +16 keep what they held,
  // +32 to +60 are cleared.
  for (uint32_t offset : {4u, 12u, 16u}) {
    EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(heap_ + 72 + offset)}, 0xEEEEEEEEu) << "+" << offset;
  }
  EXPECT_TRUE(testing_support::AllBytesAre(heap_ + 72 + 32, 24, 0)) << "+32 to +52";
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(heap_ + 72 + 60)}, 0u);
}

// The record's address through the class table, as it stands: only the
// statistics query refreshes it.
TEST_F(InlineHeapTest, StatsRecordSlotGivesTheRecordWithoutCounting) {
  MakeHeap(0x10000, 0);
  crt::memset(heap_ + 72, 0xEE, sizeof(HeapStats));
  EXPECT_EQ(CallVirtual<uint32_t>(heap_, kInlineHeapStatsRecordSlot), heap_ + 72);
  EXPECT_TRUE(testing_support::AllBytesAre(heap_ + 72, sizeof(HeapStats), 0xEE)) << "no query has run";

  InlineHeapStats(heap_);
  ASSERT_NE(InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0), 0u);
  EXPECT_EQ(CallVirtual<uint32_t>(heap_, kInlineHeapStatsRecordSlot), heap_ + 72);
  // A fresh count would give 3, since a block was allocated after the query.
  EXPECT_EQ(uint32_t{heap().stats.used_blocks}, 2u) << "the sentinels as the last query counted them";
}

TEST_F(InlineHeapTest, DumpListsEveryBlockAndCanLeaveMarkedOnesOut) {
  MakeHeap(0x10000, 0);
  uint32_t plain = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  // Blocks take the heap's marker when they are allocated, so plain stays unmarked.
  heap().marker = 1;
  uint32_t marked = InlineHeapAllocate(heap_, 200, 5, owner_tag(), 0);
  ASSERT_TRUE(plain && marked);

  auto lines = InlineHeapDumpLines(heap_, false);
  // Header, start sentinel, plain, free rest, marked, end sentinel, trailer.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_NE(lines[0].find("ScratchHeap"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[2], fmt::format("    1 used 0x{:08X} extent 0xA0 size 0x64 owner ScratchOwner seq 1  ", plain - 32));
  // The free block starts at plain's header plus 160 and ends at marked's header: 65536 - 64 - 160
  // - 256 = 65056, or 0xFE20. Both links name the list head because it is the sole free block.
  EXPECT_EQ(lines[3], fmt::format("    2 free 0x{:08X} extent 0x{:X} next 0x{:08X} prev 0x{:08X}", plain + 128,
                                  marked - 32 - plain - 128, heap_ + 4, heap_ + 4));
  EXPECT_NE(lines[4].find("size 0xC8 owner ScratchOwner seq 2 *"), std::string::npos) << lines[4];
  EXPECT_NE(lines[6].find("ScratchHeap"), std::string::npos) << lines[6];

  // Sentinels carry the marker bit too, so only plain and free are left.
  auto unmarked = InlineHeapDumpLines(heap_, true);
  ASSERT_EQ(unmarked.size(), 4u);
  // The line is identical, index 1 included, so blocks left out still count in the numbering.
  EXPECT_EQ(unmarked[1], lines[2]);
  EXPECT_EQ(unmarked[2], lines[3]);
}

}  // namespace
}  // namespace korvend::core
