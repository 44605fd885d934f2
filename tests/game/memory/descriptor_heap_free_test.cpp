#include "game/memory/descriptor_heap.h"
#include "tests/game/memory/descriptor_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::DescriptorHeapTest;
using testing_support::HeapShape;
using testing_support::kObjectAddress;
using testing_support::kUsableEnd;
using testing_support::kUsableSize;
using testing_support::kUsableStart;
using testing_support::WalkHeap;

struct FreeStep {
  uint32_t block;        // index into the five blocks
  size_t block_nodes;    // block-list length afterwards
  uint32_t first_free;   // start offset and size of the free block that holds the freed one
  uint32_t free_size;
};

TEST_F(DescriptorHeapTest, FreeMergesWithFreeNeighboursOnEitherSide) {
  // Five 64-byte blocks from the low end, then the free rest.
  std::vector<uint32_t> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(Allocate(64, 0));
  ASSERT_EQ(WalkHeap(kObjectAddress).blocks.size(), 6u);
  const uint32_t rest = kUsableSize - 5 * 64;

  const FreeStep steps[] = {
      {0, 6, 0, 64},                      // first node, used successor: no merge
      {2, 6, 128, 64},                    // both neighbours used: no merge
      {1, 4, 0, 192},                     // between two free blocks: one node for all three
      {4, 3, 256, 64 + rest},             // the free rest behind it joins
      {3, 1, 0, kUsableSize},             // both sides: one free node over the whole area
  };
  for (const FreeStep& step : steps) {
    SCOPED_TRACE(::testing::Message() << "freeing block " << step.block);
    ASSERT_EQ(Free(blocks[step.block]), 1u);
    HeapShape shape = WalkHeap(kObjectAddress);
    ASSERT_EQ(shape.blocks.size(), step.block_nodes);
    EXPECT_EQ(shape.spares.size(), kDescriptorHeapNodeCount - step.block_nodes);
    auto holder = std::find_if(shape.blocks.begin(), shape.blocks.end(), [&](const auto& n) {
      return n.start <= blocks[step.block] && blocks[step.block] < n.start + n.size;
    });
    ASSERT_NE(holder, shape.blocks.end());
    EXPECT_FALSE(holder->in_use);
    EXPECT_EQ(holder->start, kUsableStart + step.first_free);
    EXPECT_EQ(holder->size, step.free_size);
  }
}

TEST_F(DescriptorHeapTest, FreeOfAHighEndBlockMergesTheSameWay) {
  uint32_t high = Allocate(0x100, 1);
  uint32_t low = Allocate(0x100, 0);
  ASSERT_EQ(high, kUsableEnd - 0x100);
  ASSERT_EQ(Free(high), 1u);
  ASSERT_EQ(Free(low), 1u);
  HeapShape shape = WalkHeap(kObjectAddress);
  ASSERT_EQ(shape.blocks.size(), 1u);
  EXPECT_EQ(shape.blocks[0].size, kUsableSize);
}

struct RefusedFree {
  const char* what;
  uint32_t address;
  const char* reason;
};

TEST_F(DescriptorHeapTest, FreeRefusesAddressesWhereNoUsedBlockStartsAndChangesNothing) {
  uint32_t a = Allocate(64, 0);
  uint32_t b = Allocate(64, 0);
  uint32_t c = Allocate(64, 1);
  ASSERT_NE(Allocate(64, 0), 0u);
  ASSERT_EQ(Free(b), 1u);  // a free block between two used ones
  ASSERT_NE(c, 0u);

  const RefusedFree cases[] = {
      {"null", 0, "outside the heap"},
      {"below the usable area", kUsableStart - 32, "outside the heap"},
      {"the end of the usable area", kUsableEnd, "outside the heap"},
      {"far above the heap", 0x80000000, "outside the heap"},
      {"inside a used block", a + 32, "no block starts there"},
      {"inside a used block, off the granule", c + 4, "no block starts there"},
      {"inside the free rest", kUsableStart + 0x1000, "no block starts there"},
      {"a free block between used ones", b, "free already"},
      {"the start of the free rest", kUsableStart + 192, "free already"},
  };
  LogRecorder log;
  for (const RefusedFree& refused : cases) {
    SCOPED_TRACE(refused.what);
    HeapShape before = WalkHeap(kObjectAddress);
    EXPECT_EQ(Free(refused.address), 0u);
    EXPECT_EQ(WalkHeap(kObjectAddress), before);
    std::vector<std::string> lines = log.Texts("core", spdlog::level::err);
    log.Clear();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("ScratchGpuHeap"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr(fmt::format("0x{:08X}", refused.address)));
    EXPECT_THAT(lines[0], ::testing::HasSubstr(refused.reason));
  }
  // The heap still works after the refusals.
  EXPECT_EQ(Free(a), 1u);
  EXPECT_EQ(Free(a), 0u) << "a second free";
  EXPECT_EQ(WalkHeap(kObjectAddress).blocks.size(), 4u);
}

}  // namespace
}  // namespace korvend::core
