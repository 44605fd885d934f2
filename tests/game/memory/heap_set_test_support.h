#pragma once
// Guest memory with the title image loaded, a guest context on the test
// thread and the heap set made; plus the heaps' own statistics, which the
// tests compare before and after to see that every block went back.

#include "game/memory/descriptor_heap.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

namespace korvend::core {

class HeapSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { InitHeapSet(); }

  GuestThreadContext thread_;
};

inline uint32_t HeapOfSlot(uint32_t slot) { return (*gHeapSlots)[slot]; }
inline uint32_t HeapBase(uint32_t slot) { return CallVirtual<uint32_t>(HeapOfSlot(slot), kHeapBaseSlot); }
inline uint32_t HeapSize(uint32_t slot) { return CallVirtual<uint32_t>(HeapOfSlot(slot), kHeapSizeSlot); }

struct HeapUsage {
  uint32_t used_blocks;
  uint32_t free_bytes;
  bool operator==(const HeapUsage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HeapUsage& usage) {
  return out << "{used blocks " << usage.used_blocks << ", free bytes " << usage.free_bytes << "}";
}

// The usage of the heaps behind slots 0, 2 and 4, from their statistics.
inline std::array<HeapUsage, 3> UsageOfAllHeaps() {
  std::array<HeapUsage, 3> usage{};
  for (uint32_t pair = 0; pair < 3; ++pair) {
    uint32_t heap = HeapOfSlot(2 * pair);
    bool descriptor_heap = pair == 0;
    const HeapStats& stats =
        *GuestRecord<HeapStats>(descriptor_heap ? DescriptorHeapStats(heap) : InlineHeapStats(heap));
    usage[pair] = {stats.used_blocks, descriptor_heap ? stats.descriptor_free_bytes : stats.inline_free_bytes};
  }
  return usage;
}

// The owner tag an inline heap recorded for a block.
inline uint32_t InlineOwnerTag(uint32_t block) { return HeaderAt(block - kInlineHeaderSize).owner_tag; }

}  // namespace korvend::core
