#pragma once
// A scratch inline heap on the test thread's guest stack, and a walk of both
// lists that checks every invariant the heap promises.

#include "game/memory/image_constants_heap.h"
#include "game/memory/inline_heap.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::core::testing_support {

struct BlockView {
  uint32_t header;
  uint32_t extent;
  uint8_t flags;
  bool operator==(const BlockView&) const = default;
};

// Both lists of a heap as the walk found them.
struct HeapShape {
  std::vector<BlockView> blocks;  // address order
  std::vector<uint32_t> free_blocks;
  bool operator==(const HeapShape&) const = default;
};

inline void PrintTo(const BlockView& b, std::ostream* os) {
  *os << fmt::format("{{0x{:08X} extent 0x{:X} flags 0x{:02X}}}", b.header, b.extent, b.flags);
}

// Walks the address list forwards and backwards and the free list forwards
// and backwards, and checks: links agree both ways, headers ascend, the two
// sentinels close the list, extents and user addresses are multiples of the
// granule and add up to the heap, the free list holds exactly the blocks
// whose in-use bit is clear, free headers are clean, used ones carry no free
// links, and no two free blocks are neighbours.
inline HeapShape WalkHeap(uint32_t heap_address) {
  const InlineHeap& heap = InlineHeapAt(heap_address);
  const uint32_t head = heap.head_address;
  const uint32_t granule = InlineHeapGranule(heap);
  const uint32_t limit = heap.size / granule + 4;
  HeapShape shape;

  uint32_t prev = head;
  for (uint32_t h = HeaderAt(head).next; h != head; prev = h, h = HeaderAt(h).next) {
    if (shape.blocks.size() > limit) {
      ADD_FAILURE() << "address list does not close";
      return shape;
    }
    const InlineBlockHeader& block = HeaderAt(h);
    EXPECT_EQ(uint32_t{block.prev}, prev) << fmt::format("prev link of 0x{:08X}", h);
    if (prev != head) {
      EXPECT_GT(h, prev) << "address order";
    }
    EXPECT_EQ((h + kInlineHeaderSize - heap.base) % granule, 0u) << fmt::format("user address of 0x{:08X}", h);
    uint32_t next = block.next;
    uint32_t extent = next == head ? heap.base + heap.size - h : next - h;
    // The end sentinel alone is a bare header.
    if (next != head) {
      EXPECT_EQ(extent % granule, 0u) << fmt::format("extent of 0x{:08X}", h);
    }
    shape.blocks.push_back({h, extent, block.flags});
  }
  if (shape.blocks.size() < 2) {
    ADD_FAILURE() << "no sentinels";
    return shape;
  }
  EXPECT_EQ(uint32_t{HeaderAt(head).prev}, shape.blocks.back().header);
  EXPECT_EQ(shape.blocks.front().header, heap.base + granule - kInlineHeaderSize);
  EXPECT_EQ(shape.blocks.back().header, heap.base + heap.size - kInlineHeaderSize);
  EXPECT_EQ(shape.blocks.front().flags, kBlockInUse | kBlockSentinel);
  EXPECT_EQ(shape.blocks.back().flags, kBlockInUse | kBlockSentinel);
  EXPECT_EQ(shape.blocks.back().extent, kInlineHeaderSize);
  uint64_t total = granule - kInlineHeaderSize;
  for (const BlockView& b : shape.blocks) total += b.extent;
  EXPECT_EQ(total, heap.size) << "extents do not cover the heap";

  std::set<uint32_t> expected_free;
  for (size_t i = 0; i < shape.blocks.size(); ++i) {
    const BlockView& b = shape.blocks[i];
    const InlineBlockHeader& block = HeaderAt(b.header);
    if (b.flags & kBlockInUse) {
      EXPECT_EQ(uint32_t{block.next_free}, 0u) << fmt::format("used 0x{:08X} has free links", b.header);
      EXPECT_EQ(uint32_t{block.prev_free}, 0u) << fmt::format("used 0x{:08X} has free links", b.header);
      continue;
    }
    expected_free.insert(b.header);
    EXPECT_EQ(b.flags, 0u);
    EXPECT_EQ(uint32_t{block.marker}, 0u);
    EXPECT_EQ(uint32_t{block.alignment}, 0u);
    EXPECT_EQ(uint32_t{block.owner_tag}, kFreeBlockTag.address());
    EXPECT_TRUE(shape.blocks[i - 1].flags & kBlockInUse) << fmt::format("free 0x{:08X} follows a free block", b.header);
  }

  prev = head;
  for (uint32_t h = HeaderAt(head).next_free; h != head; prev = h, h = HeaderAt(h).next_free) {
    if (shape.free_blocks.size() > limit) {
      ADD_FAILURE() << "free list does not close";
      return shape;
    }
    EXPECT_EQ(uint32_t{HeaderAt(h).prev_free}, prev) << fmt::format("prev free link of 0x{:08X}", h);
    if (prev != head) {
      EXPECT_GT(h, prev) << "free list order";
    }
    shape.free_blocks.push_back(h);
  }
  EXPECT_EQ(uint32_t{HeaderAt(head).prev_free}, shape.free_blocks.empty() ? head : shape.free_blocks.back());
  EXPECT_EQ(std::set<uint32_t>(shape.free_blocks.begin(), shape.free_blocks.end()), expected_free)
      << "the free list must hold exactly the free blocks";
  return shape;
}

// One inline heap at a time, built in guest stack memory from a descriptor
// part that the fixture writes, and destroyed (memory returned) afterwards.
class InlineHeapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void TearDown() override {
    if (heap_) InlineHeapDestroy(heap_, 0);
  }

  uint32_t MakeHeap(uint32_t size, uint32_t alignment, std::string_view name = "ScratchHeap") {
    if (heap_) InlineHeapDestroy(heap_, 0);
    uint32_t part = scratch_.address() + sizeof(InlineHeap);
    WriteGuestString(name_address(), name, 32);
    *GuestRecord<HeapDescriptorPart>(part) = {size, alignment, name_address()};
    WriteGuestString(owner_tag(), "ScratchOwner", 32);
    heap_ = scratch_.address();
    InlineHeapConstruct(heap_, part);
    return heap_;
  }

  InlineHeap& heap() const { return InlineHeapAt(heap_); }
  uint32_t granule() const { return InlineHeapGranule(heap()); }
  uint32_t name_address() const { return scratch_.address() + sizeof(InlineHeap) + sizeof(HeapDescriptorPart); }

  uint32_t owner_tag() const { return name_address() + 32; }

  GuestThreadContext thread_;
  GuestStackScratch scratch_{sizeof(InlineHeap) + sizeof(HeapDescriptorPart) + 32 + 32};
  uint32_t heap_ = 0;
};

inline bool AllBytesAre(uint32_t address, uint32_t size, uint8_t value) {
  const uint8_t* bytes = GuestRecord<uint8_t>(address);
  return std::all_of(bytes, bytes + size, [value](uint8_t b) { return b == value; });
}

}  // namespace korvend::core::testing_support
