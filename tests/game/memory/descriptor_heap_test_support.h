#pragma once
// A descriptor heap in a guest region of its own, calls through its class
// table, and a walk of both node lists that checks every invariant the heap
// promises.

#include "game/memory/descriptor_heap.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvend::core::testing_support {

// The managed memory is never committed: the heap must not touch it, and a
// read or write there would fault.
constexpr uint32_t kManagedBase = 0x30000010;
constexpr uint32_t kManagedSize = 0x100025;
constexpr uint32_t kUsableStart = 0x30000020;  // base rounded up to 32
constexpr uint32_t kUsableSize = 0x100000;     // the rest rounded down to 32
constexpr uint32_t kUsableEnd = kUsableStart + kUsableSize;

constexpr uint32_t kObjectAddress = 0x40400000;
constexpr uint32_t kTextsAddress = kObjectAddress + 0x50000;  // name and owner tag
constexpr uint32_t kHeapName = kTextsAddress;
constexpr uint32_t kOwnerTag = kTextsAddress + 32;

struct NodeView {
  uint32_t node;
  uint32_t start;
  uint32_t size;
  bool in_use;
  uint32_t alignment;
  uint32_t owner_tag;
  uint32_t sequence;
  bool operator==(const NodeView&) const = default;
};

inline void PrintTo(const NodeView& n, std::ostream* os) {
  *os << fmt::format("{{node 0x{:08X} {} 0x{:08X} size 0x{:X} align 0x{:X} tag 0x{:08X} seq {}}}", n.node,
                     n.in_use ? "U" : "F", n.start, n.size, n.alignment, n.owner_tag, n.sequence);
}

// Both lists as the walk found them.
struct HeapShape {
  std::vector<NodeView> blocks;  // block list, address order
  std::vector<uint32_t> spares;  // spare list, list order
  bool operator==(const HeapShape&) const = default;
};

inline uint32_t NodeIndex(const DescriptorHeap& heap, uint32_t node) {
  return (node - heap.node_array) / sizeof(DescriptorHeapNode);
}

// Follows one list from its head, checking that every node is one of the
// heap's, is met only once in either list, and links back to its predecessor.
inline std::vector<uint32_t> WalkList(const DescriptorHeap& heap, uint32_t head, std::vector<bool>& seen) {
  std::vector<uint32_t> nodes;
  uint32_t previous = head;
  for (uint32_t node = NodeAt(head).next; node != head; previous = node, node = NodeAt(node).next) {
    bool of_heap = node >= heap.node_array && (node - heap.node_array) % sizeof(DescriptorHeapNode) == 0 &&
                   NodeIndex(heap, node) < kDescriptorHeapNodeCount;
    if (!of_heap || seen[NodeIndex(heap, node)]) {
      ADD_FAILURE() << fmt::format("0x{:08X} is no node of the heap or is listed twice", node);
      return nodes;
    }
    seen[NodeIndex(heap, node)] = true;
    EXPECT_EQ(uint32_t{NodeAt(node).previous}, previous) << fmt::format("previous link of 0x{:08X}", node);
    nodes.push_back(node);
  }
  EXPECT_EQ(uint32_t{NodeAt(head).previous}, previous) << "the head's previous link is not the last node";
  return nodes;
}

// Checks: every node is in exactly one of the lists; the block list covers
// the usable area exactly, in address order, in multiples of 32; no two free
// blocks are neighbours (free merges them); spare records are clean.
inline HeapShape WalkHeap(uint32_t heap_address) {
  const DescriptorHeap& heap = DescriptorHeapAt(heap_address);
  std::vector<bool> seen(kDescriptorHeapNodeCount);
  HeapShape shape;
  uint32_t expected_start = heap.usable_start;
  bool previous_free = false;
  for (uint32_t node : WalkList(heap, heap.block_list, seen)) {
    const HeapBlock& b = NodeAt(node).block;
    shape.blocks.push_back({node, b.start, b.size, IsHeapBlockInUse(b), b.alignment, b.owner_tag, b.sequence});
    EXPECT_EQ(uint32_t{b.start}, expected_start) << fmt::format("node 0x{:08X} leaves a gap or overlaps", node);
    EXPECT_TRUE(b.size != 0u && b.size % kDescriptorHeapGranule == 0u) << fmt::format("size 0x{:X}", uint32_t{b.size});
    EXPECT_FALSE(previous_free && !IsHeapBlockInUse(b)) << fmt::format("free 0x{:08X} follows a free block", node);
    previous_free = !IsHeapBlockInUse(b);
    expected_start = b.start + b.size;
  }
  EXPECT_EQ(expected_start, uint32_t{heap.usable_end}) << "the block list does not reach the end";
  shape.spares = WalkList(heap, heap.spare_list, seen);
  for (uint32_t node : shape.spares) {
    const HeapBlock& b = NodeAt(node).block;
    EXPECT_TRUE(b.flags == 0u && b.start == 0u && b.size == 0u && b.owner_tag == 0u)
        << fmt::format("spare 0x{:08X} is not clean", node);
  }
  EXPECT_EQ(shape.blocks.size() + shape.spares.size(), kDescriptorHeapNodeCount) << "nodes lost from both lists";
  return shape;
}

// A fresh heap over kManagedBase / kManagedSize for every test, reached
// through its class table as the heap set reaches it.
class DescriptorHeapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kObjectAddress, 0x60000, "descriptor heap test object");
  }

  void SetUp() override {
    WriteGuestString(kHeapName, "ScratchGpuHeap", 32);
    WriteGuestString(kOwnerTag, "ScratchOwner", 32);
    DescriptorHeapConstruct(kObjectAddress, kManagedBase, kManagedSize, kHeapName);
  }

  static uint32_t Allocate(uint32_t size, uint32_t slot, uint32_t alignment = 0) {
    return CallVirtual<uint32_t>(kObjectAddress, kHeapAllocateSlot, size, slot, kOwnerTag, alignment);
  }
  static uint32_t Free(uint32_t block) { return CallVirtual<uint32_t>(kObjectAddress, kHeapFreeSlot, block); }
  static uint32_t BlockSize(uint32_t block) {
    return CallVirtual<uint32_t>(kObjectAddress, kDescriptorHeapBlockSizeSlot, block);
  }
  static DescriptorHeap& heap() { return DescriptorHeapAt(kObjectAddress); }

  GuestThreadContext thread_;
};

}  // namespace korvend::core::testing_support
