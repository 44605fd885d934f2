/*
 * Checks what a descriptor heap reports about itself: its statistics record, size-class counters,
 * block sizes and text dump, and the state that destroying it leaves behind. The fixture builds
 * one known layout through the heap's class table, and the tests compare each report with figures
 * worked out from that layout. Statistics and counters are read straight from guest records that a
 * query refills, so a query has to run before its figures are read. The dump is checked twice, as
 * returned lines and as logged lines, against a walk of the block list.
 */
#include "game/memory/descriptor_heap.h"
#include "game/memory/game_heap_base.h"
#include "platform/runtime/logging.h"
#include "tests/game/memory/descriptor_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::DescriptorHeapTest;
using testing_support::kHeapName;
using testing_support::kObjectAddress;
using testing_support::kUsableEnd;
using testing_support::kUsableSize;
using testing_support::kUsableStart;

// Used blocks of 128 (class 0), 5,024 (class 2) and 300,000 bytes (class 3),
// a free hole of 256 bytes (class 1) and the free rest (class 3).
class DescriptorHeapReportTest : public DescriptorHeapTest {
 protected:
  // The base class constructs the heap, so its SetUp runs first. Slot 1 takes d_ from the high
  // end, which leaves the free rest between c_ and d_. b_ is freed only once c_ stands behind it:
  // with a used block on either side, the hole cannot merge and stays a block of its own.
  void SetUp() override {
    DescriptorHeapTest::SetUp();
    a_ = Allocate(100, 0);
    b_ = Allocate(256, 0);
    c_ = Allocate(5000, 0);
    d_ = Allocate(300000, 1);
    ASSERT_EQ(Free(b_), 1u);
  }

  // Requests are rounded up to multiples of 32: 100 becomes 128 and 5000 becomes 5024, while
  // 300000 is a multiple already.
  static constexpr uint32_t kUsed = 128 + 5024 + 300000;
  // 1,048,576 - 305,152 - 256 = 743,168 bytes; the hole left by b_ is taken off because it is a
  // separate free block.
  static constexpr uint32_t kRest = kUsableSize - kUsed - 256;
  uint32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

// Flattens the record into one list, the used counts of all classes first and the free counts
// after them, so that a single comparison covers both halves.
std::vector<uint32_t> Counters(uint32_t address) {
  const HeapSizeClassCounts& counts = *GuestRecord<HeapSizeClassCounts>(address);
  std::vector<uint32_t> values;
  for (const be_u32& v : counts.used) values.push_back(v);
  for (const be_u32& v : counts.free) values.push_back(v);
  return values;
}

TEST_F(DescriptorHeapReportTest, StatsCountUsedAndFreeBlocksAndSizeClasses) {
  heap().stats.free_blocks = 0xAAAA;  // an inline-heap field: left alone
  uint32_t record = CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapStatsSlot);
  ASSERT_EQ(record, kObjectAddress + 320056);
  EXPECT_EQ(CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapStatsRecordSlot), record);
  const HeapStats& stats = *GuestRecord<HeapStats>(record);
  EXPECT_EQ(uint32_t{stats.name}, kHeapName);
  EXPECT_EQ(uint32_t{stats.usable_size}, kUsableSize);
  // Both sizes are the usable 0x100000 bytes, not the 0x100025 handed to the constructor.
  EXPECT_EQ(uint32_t{stats.heap_size}, kUsableSize);
  EXPECT_EQ(uint32_t{stats.used_blocks}, 3u);
  EXPECT_EQ(uint32_t{stats.used_bytes}, kUsed);
  EXPECT_EQ(uint32_t{stats.peak_used_bytes}, kUsed);
  // The two free figures differ by the hole: the largest block is the rest alone, 743,168 bytes,
  // while the free total adds 256 and comes to 743,424.
  EXPECT_EQ(uint32_t{stats.largest_free_block}, kRest);
  EXPECT_EQ(uint32_t{stats.descriptor_free_bytes}, kRest + 256);
  EXPECT_EQ(uint32_t{stats.free_blocks}, 0xAAAAu);

  uint32_t counters = CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapSizeClassesSlot);
  ASSERT_EQ(counters, kObjectAddress + 320120);
  // The first five are used blocks in classes 0, 2 and 3; the last five are free blocks in classes
  // 1 and 3.
  const std::vector<uint32_t> expected = {1, 0, 1, 1, 0, 0, 1, 0, 1, 0};
  EXPECT_EQ(Counters(counters), expected);
  CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapStatsSlot);
  EXPECT_EQ(Counters(counters), expected) << "a second query counts afresh";

  // The query starts its peak from zero: after a free it is the used bytes again.
  ASSERT_EQ(Free(d_), 1u);
  // The query refills the same record, so the reference taken earlier shows the new figures. d_
  // bordered the rest, and the two merge into one free block of 743,168 + 300,000 bytes.
  CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapStatsSlot);
  EXPECT_EQ(uint32_t{stats.used_bytes}, 128u + 5024u);
  EXPECT_EQ(uint32_t{stats.peak_used_bytes}, 128u + 5024u);
  EXPECT_EQ(uint32_t{stats.largest_free_block}, kRest + 300000);
}

TEST_F(DescriptorHeapReportTest, BlockSizeIsTheSizeOfTheBlockStartingThere) {
  // The last three cases show that 0 stands for "no block starts here": an address inside c_,
  // null, and the end of the usable area.
  const std::array<std::pair<uint32_t, uint32_t>, 8> cases = {{
      {a_, 128},
      {b_, 256},  // free blocks too
      {c_, 5024},
      {d_, 300000},
      {c_ + 5024, kRest},
      {c_ + 32, 0},
      {0, 0},
      {kUsableEnd, 0},
  }};
  for (const auto& [block, size] : cases) EXPECT_EQ(BlockSize(block), size) << fmt::format("0x{:08X}", block);
}

TEST_F(DescriptorHeapReportTest, DumpPrintsAHeaderAndEveryNodeInListOrder) {
  std::vector<std::string> lines = DescriptorHeapDumpLines(kObjectAddress);
  ASSERT_EQ(lines.size(), 1u + 5u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("ScratchGpuHeap"));
  EXPECT_THAT(lines[0], ::testing::HasSubstr(fmt::format("0x{:08X}", kUsableStart)));
  uint32_t index = 0;
  // The list is circular, so the walk is over when it comes back to the head's own address, held
  // in block_list. In address order it meets a_, b_, c_, the rest and d_.
  for (uint32_t node = heap().block_head.next; node != heap().block_list; node = NodeAt(node).next, ++index) {
    EXPECT_EQ(lines[1 + index], FormatHeapBlock(NodeAt(node).block, index));
  }
  EXPECT_THAT(lines[1], ::testing::HasSubstr("ScratchOwner"));

  // The dump is logged at info level, so the category has to let info through before the recorder
  // can see the lines.
  vela::SetLogLevel(vela::RegisterLogCategory("core"), spdlog::level::info);
  LogRecorder log;
  CallVirtual(kObjectAddress, kDescriptorHeapDumpSlot, 0u);
  EXPECT_EQ(log.Texts("core", spdlog::level::info), lines);
}

// a_, c_ and d_ are still in use here, so destroying does not depend on the blocks being freed
// first. An empty list is a head whose two links both lead back to itself.
TEST_F(DescriptorHeapReportTest, DestroyEmptiesBothListsAndEndsAsAGameHeap) {
  EXPECT_EQ(CallVirtual<uint32_t>(kObjectAddress, kHeapDestroySlot, 0u), kObjectAddress);
  EXPECT_EQ(uint32_t{heap().block_head.next}, uint32_t{heap().block_list});
  EXPECT_EQ(uint32_t{heap().block_head.previous}, uint32_t{heap().block_list});
  EXPECT_EQ(uint32_t{heap().spare_head.next}, uint32_t{heap().spare_list});
  EXPECT_EQ(uint32_t{heap().spare_head.previous}, uint32_t{heap().spare_list});
  EXPECT_EQ(uint32_t{heap().class_table}, kGameHeapClass.address());
}

}  // namespace
}  // namespace korvend::core
