/*
 * Builds a small inline heap, frees or measures addresses in it, and compares the heap before and
 * after. The first test lays out live, freed and merged blocks, then feeds InlineHeapFree a table
 * of bad addresses; a refusal must return 0, log one error and leave both the block lists and the
 * raw bytes unchanged. The second asks InlineHeapBlockSize about similar addresses, where refusal
 * is 0xFFFFFFFF and silent. The fixture owns the heap and destroys it after each test.
 */
#include "game/memory/inline_heap.h"
#include "tests/game/memory/inline_heap_test_support.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::core {
namespace {

using korvend::test::LogRecorder;
using testing_support::InlineHeapTest;
using testing_support::WalkHeap;

// Copies the range out of guest memory, so the result is a snapshot that later writes to the heap
// cannot alter.
std::vector<uint8_t> Bytes(uint32_t address, uint32_t size) {
  const uint8_t* host = GuestRecord<uint8_t>(address);
  return {host, host + size};
}

// A free must touch only blocks the heap handed out and that are still in
// use; everything else is refused, reported, and leaves heap and memory as
// they were.
TEST_F(InlineHeapTest, FreeRefusesWhatTheHeapDidNotHandOut) {
  MakeHeap(0x10000, 0);
  const uint32_t base = heap().base;
  const uint32_t size = heap().size;
  uint32_t x = InlineHeapAllocate(heap_, 300, 4, owner_tag(), 0);
  uint32_t y = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t w = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t v = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t m1 = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  uint32_t m2 = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  // Stays in use so that the free block made of m1 and m2 cannot join the free rest behind it.
  uint32_t guard = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  // Kind 5 places the block at the high end of the heap, kind 4 at the low end, so the free rest
  // lies between guard and high.
  uint32_t high = InlineHeapAllocate(heap_, 200, 5, owner_tag(), 0);
  ASSERT_TRUE(x && y && w && v && m1 && m2 && guard && high);
  ASSERT_EQ(InlineHeapFree(heap_, w), 1u);
  ASSERT_EQ(InlineHeapFree(heap_, m1), 1u);
  ASSERT_EQ(InlineHeapFree(heap_, m2), 1u);  // absorbed by m1
  // A copy of x's header inside x's own user area.
  std::memcpy(GuestRecord<uint8_t>(x + 64), GuestRecord<uint8_t>(x - 32), 32);
  // The free list is in address order, so its last entry is the highest free block; 32 bytes of
  // header lead to its user address.
  uint32_t rest = WalkHeap(heap_).free_blocks.back() + 32;

  const struct {
    const char* what;
    uint32_t block;
    const char* reason;
  } cases[] = {
      {"below the heap", base - 0x100, "outside the heap"},
      {"past the heap", base + size + 32, "outside the heap"},
      {"the list head in the heap object", heap_ + 4 + 32, "outside the heap"},
      {"the heap's first byte", base, "not on a block's user address"},
      {"off the granule inside a block", x + 4, "not on a block's user address"},
      {"on the granule inside a block", x + 64, "no block header"},
      {"a forged header copy inside a block", x + 96, "no block header"},
      {"inside a high-end block", high + 32, "no block header"},
      {"a block absorbed by a merge", m2, "no block header"},
      {"the start sentinel", base + 32, "sentinel"},
      {"the end sentinel", base + size, "sentinel"},
      {"a freed block", w, "free already"},
      {"the free rest of the heap", rest, "free already"},
  };
  LogRecorder log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto shape = WalkHeap(heap_);
    // The shape holds just links, extents and flags; the byte copy also catches a changed owner
    // tag or user byte.
    auto memory = Bytes(base, size);
    EXPECT_EQ(InlineHeapFree(heap_, c.block), 0u);
    EXPECT_EQ(WalkHeap(heap_), shape);
    EXPECT_TRUE(Bytes(base, size) == memory) << "the heap's memory changed";
    auto lines = log.Texts("core", spdlog::level::err);
    log.Clear();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ScratchHeap"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(fmt::format("0x{:08X}", c.block)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }

  EXPECT_EQ(InlineHeapFree(heap_, 0), 0u);
  EXPECT_TRUE(log.Texts("core", spdlog::level::err).empty()) << "a null block is no error";

  // A second free of a block that merged into its free neighbour.
  ASSERT_EQ(InlineHeapFree(heap_, v), 1u);
  // v lay between the free w and the free m1, so its header now sits inside one larger free block.
  auto shape = WalkHeap(heap_);
  EXPECT_EQ(InlineHeapFree(heap_, v), 0u);
  EXPECT_EQ(WalkHeap(heap_), shape);
  EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), 1u);

  for (uint32_t block : {x, y, guard, high}) EXPECT_EQ(InlineHeapFree(heap_, block), 1u);
  EXPECT_EQ(WalkHeap(heap_).blocks.size(), 3u) << "one free block again";
}

TEST_F(InlineHeapTest, BlockSizeAnswersOnlyForLiveBlocks) {
  MakeHeap(0x10000, 0);
  uint32_t live = InlineHeapAllocate(heap_, 300, 4, owner_tag(), 0);
  uint32_t freed = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  ASSERT_NE(InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0), 0u);
  ASSERT_EQ(InlineHeapFree(heap_, freed), 1u);
  LogRecorder log;
  EXPECT_EQ(InlineHeapBlockSize(heap_, 0), 0u);
  // The answer is the size asked for, not the extent of 352 that header and rounding to 32 make of
  // it.
  EXPECT_EQ(InlineHeapBlockSize(heap_, live), 300u);
  EXPECT_EQ(InlineHeapBlockSize(heap_, heap().base + 32), 0u) << "the start sentinel asked for nothing";
  // Live blocks on both sides kept this one from merging, so its header still stands and the free
  // state alone must cause the refusal.
  EXPECT_EQ(InlineHeapBlockSize(heap_, freed), 0xFFFFFFFFu);
  EXPECT_EQ(InlineHeapBlockSize(heap_, live + 64), 0xFFFFFFFFu);
  EXPECT_EQ(InlineHeapBlockSize(heap_, 32), 0xFFFFFFFFu);
  EXPECT_TRUE(log.Texts("core", spdlog::level::err).empty()) << "a query reports nothing";
}

}  // namespace
}  // namespace korvend::core
