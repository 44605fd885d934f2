// The heap's first fit, whatever it uses to find blocks, must choose exactly
// the block the plain walk along the block list would choose.

#include "game/memory/descriptor_heap.h"
#include "game/memory/descriptor_heap_index.h"
#include "tests/game/memory/descriptor_heap_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace korvend::core {
namespace {

using testing_support::DescriptorHeapTest;
using testing_support::kObjectAddress;
using testing_support::WalkHeap;

// The walk's checks, and the host-side index holds no more and no fewer
// blocks than the lists.
void CheckHeapAndIndex() {
  testing_support::HeapShape shape = WalkHeap(kObjectAddress);
  const DescriptorHeapIndex* index = DescriptorHeapIndexOf(kObjectAddress);
  ASSERT_NE(index, nullptr);
  size_t free_blocks = std::count_if(shape.blocks.begin(), shape.blocks.end(), [](const auto& b) { return !b.in_use; });
  EXPECT_EQ(index->free_blocks.size(), free_blocks);
  EXPECT_EQ(index->node_at.size(), shape.blocks.size());
}

// The start the linear walk hands out for the request, or 0: the first node
// whose block passes the fit test, walking forwards for an even slot and
// backwards for an odd one; the low end takes the block's first aligned
// start, the high end its highest one.
uint32_t WalkFirstFit(const DescriptorHeap& heap, uint32_t size, uint32_t slot, uint32_t alignment) {
  size = RoundUpToDescriptorGranule(std::max(size, kDescriptorHeapGranule));
  alignment = std::max(alignment, kDescriptorHeapGranule);
  bool from_high = (slot & 1) != 0;
  for (uint32_t node = from_high ? NodeAt(heap.block_list).previous : NodeAt(heap.block_list).next;
       node != heap.block_list; node = from_high ? NodeAt(node).previous : NodeAt(node).next) {
    const HeapBlock& block = NodeAt(node).block;
    if (!HeapBlockFits(block, size, alignment)) continue;
    if (!from_high) return block.start + HeapBlockFrontPadding(block, alignment);
    return block.start + block.size - HeapBlockTailMisalignment(block, size, alignment) - size;
  }
  return 0;
}

TEST_F(DescriptorHeapTest, FirstFitFollowsTheBlockListWalkThroughARecordedTrace) {
  std::mt19937 random(126);
  auto below = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<uint32_t> live;
  size_t refused = 0;
  // Phases of 2,000 steps lean towards allocating, then towards freeing;
  // sizes spread from 16 bytes to 16 KiB, a fifth of them aligned to 64 bytes
  // up to 4 KiB.
  for (int step = 0; step < 30000; ++step) {
    bool filling = (step / 2000) % 2 == 0;
    bool allocate = below(100) < (filling ? 62u : 38u);
    uint32_t size = static_cast<uint32_t>(std::exp2(4.0 + 10.0 * below(1u << 20) / (1u << 20)));
    uint32_t slot = below(2);
    uint32_t alignment = below(5) == 0 ? 64u << below(7) : 0;
    uint32_t pick = static_cast<uint32_t>(random());
    if (!allocate && !live.empty()) {
      size_t victim = pick % live.size();
      ASSERT_EQ(Free(live[victim]), 1u) << "step " << step;
      live[victim] = live.back();
      live.pop_back();
      continue;
    }
    uint32_t expected = WalkFirstFit(heap(), size, slot, alignment);
    uint32_t block = Allocate(size, slot, alignment);
    ASSERT_EQ(block, expected) << "step " << step << ": size " << size << " slot " << slot << " alignment "
                               << alignment;
    if (block) {
      live.push_back(block);
      ASSERT_EQ(BlockSize(block), RoundUpToDescriptorGranule(std::max(size, kDescriptorHeapGranule)));
    } else {
      ++refused;
    }
    if (step % 5000 == 0) CheckHeapAndIndex();
  }
  EXPECT_GT(refused, 100u) << "the trace should reach a full heap";
  CheckHeapAndIndex();
  for (uint32_t block : live) ASSERT_EQ(Free(block), 1u);
  EXPECT_EQ(WalkHeap(kObjectAddress).blocks.size(), 1u);
}

}  // namespace
}  // namespace korvend::core
