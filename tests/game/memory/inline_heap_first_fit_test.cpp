// The heap's first fit, whatever it uses to find blocks, must choose exactly
// the block the plain walk along the free list in guest memory would choose.

#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_index.h"
#include "platform/kernel/physical_memory.h"
#include "tests/game/memory/inline_heap_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace korvend::core {
namespace {

using testing_support::InlineHeapTest;
using testing_support::WalkHeap;

// The walk's checks, and the host-side index lists as many blocks as the
// free list.
void CheckHeapAndIndex(uint32_t heap) {
  size_t free_blocks = WalkHeap(heap).free_blocks.size();
  const FreeBlockIndex* index = InlineHeapIndexOf(heap);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->size(), free_blocks);
}

// The user address the linear first-fit walk hands out for the request, or 0:
// from the low end the first free block in address order that holds the
// request (aligned when it asks for more than the granule), from the high
// end the highest free block that holds it, carved from its top.
uint32_t WalkFirstFit(uint32_t heap_address, uint32_t size, uint32_t slot, uint32_t alignment) {
  const InlineHeap& heap = InlineHeapAt(heap_address);
  const uint32_t head = heap.head_address;
  const uint64_t granule = InlineHeapGranule(heap);
  const uint64_t extent = (size + granule - 1) / granule * granule + granule;
  if (extent > heap.size) return 0;
  if (slot & 1) {
    for (uint32_t h = HeaderAt(head).prev_free; h != head; h = HeaderAt(h).prev_free) {
      uint32_t next = HeaderAt(h).next;
      if (next - h == extent) return h + kInlineHeaderSize;
      if (next - h > extent) return static_cast<uint32_t>(next - extent + kInlineHeaderSize);
    }
    return 0;
  }
  for (uint32_t h = HeaderAt(head).next_free; h != head; h = HeaderAt(h).next_free) {
    uint32_t next = HeaderAt(h).next;
    if (next - h < extent) continue;
    if (alignment <= granule) return h + kInlineHeaderSize;
    if (next - h == extent) {
      if ((h + kInlineHeaderSize) % alignment == 0) return h + kInlineHeaderSize;
      continue;
    }
    uint64_t user = (uint64_t{h} + alignment - 1) / alignment * alignment;
    if (user - h < 2 * kInlineHeaderSize) user += alignment;
    if (user + extent <= next) return static_cast<uint32_t>(user);
  }
  return 0;
}

struct TraceStep {
  bool allocate;
  uint32_t size;
  uint32_t slot;
  uint32_t alignment;
  uint32_t pick;  // which live block a free takes, modulo their number
};

// Phases of 5,000 steps lean towards allocating and then towards freeing, so
// the heap fills until requests fail from both ends and drains again. Sizes
// spread from 16 bytes to 16 KiB on a logarithmic scale; a fifth of the
// low-end requests ask for an alignment of 64 bytes to 4 KiB.
std::vector<TraceStep> RecordTrace(size_t steps, uint32_t seed) {
  std::mt19937 random(seed);
  auto below = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<TraceStep> trace;
  trace.reserve(steps);
  for (size_t i = 0; i < steps; ++i) {
    bool filling = (i / 5000) % 2 == 0;
    TraceStep step{};
    step.allocate = below(100) < (filling ? 62u : 38u);
    step.size = static_cast<uint32_t>(std::exp2(4.0 + 10.0 * below(1u << 20) / (1u << 20)));
    step.slot = 4 + below(2);
    step.alignment = step.slot == 4 && below(5) == 0 ? 64u << below(7) : 0;
    step.pick = static_cast<uint32_t>(random());
    trace.push_back(step);
  }
  return trace;
}

TEST_F(InlineHeapTest, FirstFitFollowsTheFreeListWalkThroughARecordedTrace) {
  MakeHeap(2 << 20, 32);
  const std::vector<TraceStep> trace = RecordTrace(100000, 35);
  std::vector<uint32_t> live;
  size_t refused = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    const TraceStep& step = trace[i];
    if (!step.allocate && !live.empty()) {
      size_t victim = step.pick % live.size();
      ASSERT_EQ(InlineHeapFree(heap_, live[victim]), 1u) << "step " << i;
      live[victim] = live.back();
      live.pop_back();
      continue;
    }
    uint32_t expected = WalkFirstFit(heap_, step.size, step.slot, step.alignment);
    uint32_t block = InlineHeapAllocate(heap_, step.size, step.slot, owner_tag(), step.alignment);
    ASSERT_EQ(block, expected) << "step " << i << ": size " << step.size << " slot " << step.slot << " alignment "
                               << step.alignment;
    if (block) {
      live.push_back(block);
    } else {
      ++refused;
    }
    if (i % 10000 == 0) CheckHeapAndIndex(heap_);
  }
  // The trace reached the full heap often enough to test the refusals too.
  EXPECT_GT(refused, 100u) << refused;
  CheckHeapAndIndex(heap_);
  for (uint32_t block : live) ASSERT_EQ(InlineHeapFree(heap_, block), 1u);
  EXPECT_EQ(WalkHeap(heap_).free_blocks.size(), 1u);
}

TEST_F(InlineHeapTest, AHeapConstructedAgainStartsFromItsFreshLayout) {
  MakeHeap(0x10000, 0);
  InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  InlineHeapAllocate(heap_, 100, 5, owner_tag(), 0);
  uint32_t old_base = heap().base;
  InlineHeapConstruct(heap_, scratch_.address() + sizeof(InlineHeap));  // the part MakeHeap wrote
  kernel::MmFreePhysicalMemory(0, old_base);
  EXPECT_EQ(InlineHeapAllocate(heap_, 1, 4, owner_tag(), 0), heap().base + 64);
  EXPECT_EQ(InlineHeapAllocate(heap_, 1, 5, owner_tag(), 0), heap().base + heap().size - 64);
  EXPECT_EQ(WalkHeap(heap_).free_blocks.size(), 1u);
}

// Its memory went back to physical memory: nothing may be carved from it.
TEST_F(InlineHeapTest, ADestroyedHeapHandsOutNothing) {
  MakeHeap(0x10000, 0);
  uint32_t block = InlineHeapAllocate(heap_, 100, 4, owner_tag(), 0);
  InlineHeapDestroy(heap_, 0);
  uint32_t destroyed = heap_;
  heap_ = 0;
  EXPECT_EQ(InlineHeapAllocate(destroyed, 100, 4, owner_tag(), 0), 0u);
  EXPECT_EQ(InlineHeapAllocate(destroyed, 100, 5, owner_tag(), 0), 0u);
  EXPECT_EQ(InlineHeapFree(destroyed, block), 0u);
}

}  // namespace
}  // namespace korvend::core
