/*
 * Tests the index of free blocks by comparing it with a plain ordered map that answers the same
 * questions by scanning. Each random step applies one change to both and then puts the same
 * queries to both, so a difference shows up at the step that caused it. Address 0 means "nothing
 * found" in each answer, which works because no block is placed there.
 */
#include "game/memory/free_block_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace korvend::core {
namespace {

// The answers of a plain scan over an address-ordered map.
struct ScanIndex {
  std::map<uint32_t, uint32_t> blocks;

  // Strictly above: a block at `address` itself is not its own successor.
  uint32_t Successor(uint32_t address) const {
    auto it = blocks.upper_bound(address);
    return it == blocks.end() ? 0 : it->first;
  }
  uint32_t FirstFit(uint32_t lowest, uint32_t extent) const {
    for (auto it = blocks.lower_bound(lowest); it != blocks.end(); ++it) {
      if (it->second >= extent) return it->first;
    }
    return 0;
  }
  // Reversing upper_bound lands on the last block at or below `highest`: with blocks at 0x20 and
  // 0x40 and a limit of 0x40, the scan starts at 0x40. If all blocks lie higher, the reversed
  // iterator equals rend() and the answer is 0.
  uint32_t LastFit(uint32_t highest, uint32_t extent) const {
    for (auto it = std::make_reverse_iterator(blocks.upper_bound(highest)); it != blocks.rend(); ++it) {
      if (it->second >= extent) return it->first;
    }
    return 0;
  }
};

TEST(FreeBlockIndexTest, AnswersAsAScanDoesThroughRandomChanges) {
  FreeBlockIndex index;
  ScanIndex scan;
  std::mt19937 random(7);
  auto below = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  // Only 2,000 places, 32 bytes apart, so steps often hit a block that is already present.
  auto address = [&below] { return 0x40000000u + below(2000) * 32; };
  for (int step = 0; step < 20000; ++step) {
    uint32_t at = address();
    uint32_t extent = 32 + below(64) * 32;
    switch (below(5)) {
      case 0:
      case 1:
        if (!scan.blocks.count(at)) {
          index.Insert(at, extent);
          scan.blocks[at] = extent;
        }
        break;
      case 2:
        // Runs whether or not a block is there; erasing an absent address must change nothing.
        index.Erase(at);
        scan.blocks.erase(at);
        break;
      case 3:
        // Half a step up: no other block lies in between.
        if (scan.blocks.count(at) && !scan.blocks.count(at + 16)) {
          index.Move(at, at + 16, extent);
          scan.blocks.erase(at);
          scan.blocks[at + 16] = extent;
        }
        break;
      default:
        // Also called for absent addresses, where it must not add a block; the size check below
        // would catch that.
        index.SetExtent(at, extent);
        if (scan.blocks.count(at)) scan.blocks[at] = extent;
        break;
    }
    ASSERT_EQ(index.size(), scan.blocks.size()) << "step " << step;
    // Half of the probes fall 16 bytes past a regular place, either between blocks or on one that
    // was moved.
    uint32_t probe = address() + (below(2) ? 0 : 16);
    // Needs reach 2,560 bytes but extents stop at 2,048, so some searches must find nothing.
    uint32_t need = 32 + below(80) * 32;
    ASSERT_EQ(index.Contains(probe), scan.blocks.count(probe) == 1) << "step " << step;
    ASSERT_EQ(index.Successor(probe), scan.Successor(probe)) << "step " << step;
    ASSERT_EQ(index.FirstFit(0, need), scan.FirstFit(0, need)) << "step " << step << " need " << need;
    ASSERT_EQ(index.FirstFit(probe, need), scan.FirstFit(probe, need)) << "step " << step << " need " << need;
    ASSERT_EQ(index.LastFit(UINT32_MAX, need), scan.LastFit(UINT32_MAX, need)) << "step " << step << " need " << need;
    ASSERT_EQ(index.LastFit(probe, need), scan.LastFit(probe, need)) << "step " << step << " need " << need;
  }
}

TEST(FreeBlockIndexTest, AnEmptyIndexFindsNothing) {
  FreeBlockIndex index;
  index.Insert(0x1000, 64);
  index.Clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_FALSE(index.Contains(0x1000));
  EXPECT_EQ(index.Successor(0), 0u);
  EXPECT_EQ(index.FirstFit(0, 32), 0u);
  EXPECT_EQ(index.LastFit(UINT32_MAX, 32), 0u);
}

}  // namespace
}  // namespace korvend::core
