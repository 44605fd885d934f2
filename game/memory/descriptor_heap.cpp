/*
 * Creates, initialises, releases from and tears down descriptor heaps, keeping each heap's node
 * lists in guest memory in step with its host-side index. Creation obtains physical memory and an
 * object from the static array, construction fills in the header, and initialisation builds the
 * lists and index around one free block. A release finds the node through the index, merges it
 * with its neighbours and repeats each change in the index. With KORVEND_GUEST_HEAP_CHECK defined,
 * frees and size queries on checked heaps go to the checking layer first.
 */
#include "game/memory/descriptor_heap.h"

#include "game/memory/descriptor_heap_index.h"
#include "game/memory/descriptor_heap_nodes.h"
#include "game/memory/descriptor_heap_place.h"
#include "platform/runtime/logging.h"

#include <cstddef>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/descriptor_heap_guard.h"
#endif

namespace korvend::core {

GuestGlobal<std::array<DescriptorHeap, kDescriptorHeapCapacity>> gDescriptorHeaps{"DescriptorHeaps"};
GuestGlobal<be_u32> gDescriptorHeapCount{"DescriptorHeapCount"};

namespace {

// Either node is set and refusal is null, or node is 0 and refusal holds the text for the log.
struct UsedBlockLookup {
  uint32_t node = 0;
  const char* refusal = nullptr;  // why the address is no used block of the heap
};

// The block-list node whose block starts at `start`; 0 when none does (or
// the heap was destroyed).
uint32_t FindBlockNode(const DescriptorHeapIndex* index, uint32_t start) {
  if (!index) return 0;
  auto found = index->node_at.find(start);
  return found == index->node_at.end() ? 0 : found->second;
}

UsedBlockLookup FindUsedBlock(const DescriptorHeap& heap, const DescriptorHeapIndex* index, uint32_t block) {
  // The range is half open, so usable_end itself is outside.
  if (block < heap.usable_start || block >= heap.usable_end) return {0, "it lies outside the heap"};
  uint32_t node = FindBlockNode(index, block);
  if (!node) return {0, "no block starts there"};
  if (!IsHeapBlockInUse(NodeAt(node).block)) return {0, "the block is free already"};
  return {node, nullptr};
}

// The first record grows by the second's size; the second node goes back to
// the spare list.
void MergeNodes(const DescriptorHeap& heap, uint32_t first, uint32_t second) {
  // Only the size changes, so the second block must directly follow the first. It is added before
  // the second node is given up for reuse.
  NodeAt(first).block.size += NodeAt(second).block.size;
  ReturnSpareNode(heap, second);
}

// The index follows: a block absorbed by its predecessor, or a successor
// absorbed by the block, leaves it; the surviving free block gets its size.
void ReleaseNode(const DescriptorHeap& heap, DescriptorHeapIndex& index, uint32_t node) {
  // Saved now because node may be merged away before its index entry is erased.
  uint32_t start = NodeAt(node).block.start;
  NodeAt(node).block.flags &= ~kHeapBlockInUse;
  uint32_t previous = NodeAt(node).previous;
  // The list is circular, so reaching the head means there is no neighbour. The head has links but
  // no block; reading one there would pick up other heap fields.
  if (previous != heap.block_list && AreHeapBlocksAdjacent(NodeAt(previous).block, NodeAt(node).block)) {
    MergeNodes(heap, previous, node);
    index.node_at.erase(start);
    // The predecessor survives and already has its own free entry, so nothing is inserted for the
    // released start.
    node = previous;
  } else {
    index.free_blocks.Insert(start, NodeAt(node).block.size);
  }
  uint32_t next = NodeAt(node).next;
  if (next != heap.block_list && AreHeapBlocksAdjacent(NodeAt(node).block, NodeAt(next).block)) {
    uint32_t next_start = NodeAt(next).block.start;
    MergeNodes(heap, node, next);
    index.free_blocks.Erase(next_start);
    index.node_at.erase(next_start);
  }
  // Runs last so that it records the size after both merges. Freeing 0x40 bytes at 0x1020 between
  // free blocks of 0x20 at 0x1000 and 0x1060 leaves one block of 0x80 at 0x1000, and the starts
  // 0x1020 and 0x1060 leave the index.
  index.free_blocks.SetExtent(NodeAt(node).block.start, NodeAt(node).block.size);
}

}  // namespace

uint32_t CreateDescriptorHeap(uint32_t descriptor_part) {
  const HeapDescriptorPart& descriptor = *GuestRecord<HeapDescriptorPart>(descriptor_part);
  uint32_t index = *gDescriptorHeapCount;
  if (index >= kDescriptorHeapCapacity) {
    VELA_LOG("core", spdlog::level::err, "descriptor heap {}: all {} heap objects are taken",
             HeapNameText(descriptor.name), kDescriptorHeapCapacity);
    return 0;
  }
  // The heap count is raised only after this succeeds, so a failed allocation uses up no heap
  // object.
  uint32_t base = AllocPhysicalForClass(descriptor.size, kWriteCombinedMemoryClass);
  if (!base) {
    VELA_LOG("core", spdlog::level::err, "descriptor heap {}: no write-combined physical memory for 0x{:X} bytes",
             HeapNameText(descriptor.name), uint32_t{descriptor.size});
    return 0;
  }
  *gDescriptorHeapCount = index + 1;
  uint32_t object = gDescriptorHeaps.address() + index * sizeof(DescriptorHeap);
  DescriptorHeapConstruct(object, base, descriptor.size, descriptor.name);
  return object;
}

// Statistics and size classes are cleared here and not in DescriptorHeapInit, which by itself
// rebuilds the lists and leaves those counters alone.
void DescriptorHeapConstruct(uint32_t object, uint32_t base, uint32_t size, uint32_t name) {
  DescriptorHeap& heap = DescriptorHeapAt(object);
  heap.class_table = kDescriptorHeapClass.address();
  heap.base = base;
  heap.size = size;
  heap.name = name;
  heap.stats = HeapStats{};
  heap.size_classes = HeapSizeClassCounts{};
  DescriptorHeapInit(object, base, size);
}

void DescriptorHeapInit(uint32_t object, uint32_t base, uint32_t size) {
  DescriptorHeap& heap = DescriptorHeapAt(object);
  // These addresses come first because the list helpers below work through them.
  heap.block_list = object + offsetof(DescriptorHeap, block_head);
  heap.spare_list = object + offsetof(DescriptorHeap, spare_head);
  heap.node_array = object + offsetof(DescriptorHeap, nodes);
  MakeEmptyList(heap.block_list);
  MakeEmptyList(heap.spare_list);
  for (uint32_t i = 0; i < kDescriptorHeapNodeCount; ++i) {
    ResetHeapBlock(heap.nodes[i].block);
    LinkBefore(heap.spare_list, heap.node_array + i * sizeof(DescriptorHeapNode));
  }
  heap.sequence = 0;

  uint32_t start = RoundUpToDescriptorGranule(base);
  uint32_t padding = start - base;
  // Base 0x1010 with size 0x100 starts at 0x1020, loses 0x10 to padding and rounds 0xF0 down to
  // 0xE0, ending at 0x1100. A size no larger than the padding gives 0 instead of wrapping.
  uint32_t usable = size > padding ? (size - padding) & ~(kDescriptorHeapGranule - 1) : 0;
  uint32_t node = TakeSpareNode(heap);
  NodeAt(node).block.start = start;
  NodeAt(node).block.size = usable;
  LinkBefore(heap.block_list, node);
  heap.usable_start = start;
  heap.usable_end = start + usable;
  // Without an index no allocation succeeds (logged by the table).
  if (DescriptorHeapIndex* index = ResetDescriptorHeapIndex(object)) {
    // The index must describe the same single block as the list, both as a free extent and by its
    // start.
    index->free_blocks.Insert(start, usable);
    index->node_at[start] = node;
  }
#ifdef KORVEND_GUEST_HEAP_CHECK
  RestartDescriptorHeapCheck(object);
#endif
}

uint32_t DescriptorHeapFree(uint32_t object, uint32_t block) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsDescriptorHeapChecked(object)) return CheckedDescriptorHeapFree(object, block);
#endif
  return ReleaseDescriptorBlock(object, block);
}

uint32_t ReleaseDescriptorBlock(uint32_t object, uint32_t block) {
  const DescriptorHeap& heap = DescriptorHeapAt(object);
  DescriptorHeapIndex* index = DescriptorHeapIndexOf(object);
  UsedBlockLookup found = FindUsedBlock(heap, index, block);
  if (found.refusal) {
    VELA_LOG("core", spdlog::level::err, "descriptor heap {}: free of 0x{:08X} refused: {}", HeapNameText(heap.name),
             block, found.refusal);
    return 0;
  }
  // The index is not null here: without one, FindUsedBlock refuses every address.
  ReleaseNode(heap, *index, found.node);
  return 1;
}

uint32_t DescriptorHeapBase(uint32_t heap) { return DescriptorHeapAt(heap).base; }
uint32_t DescriptorHeapSize(uint32_t heap) { return DescriptorHeapAt(heap).size; }

uint32_t DescriptorHeapBlockSize(uint32_t object, uint32_t block) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsDescriptorHeapChecked(object)) {
    // An empty answer from the checking layer falls through to the ordinary lookup.
    if (std::optional<uint32_t> size = CheckedDescriptorBlockSize(object, block)) return *size;
  }
#endif
  uint32_t node = FindBlockNode(DescriptorHeapIndexOf(object), block);
  return node ? uint32_t{NodeAt(node).block.size} : 0u;
}

uint32_t DescriptorHeapDestroy(uint32_t object, uint32_t flags) {
  const DescriptorHeap& heap = DescriptorHeapAt(object);
#ifdef KORVEND_GUEST_HEAP_CHECK
  EndDescriptorHeapCheck(object);
#endif
  // Only the list heads are reset; the nodes keep their contents. Once the index is dropped as
  // well, lookups by block address find nothing.
  MakeEmptyList(heap.block_list);
  MakeEmptyList(heap.spare_list);
  DropDescriptorHeapIndex(object);
  return DestroyGameHeap(object, flags);
}

}  // namespace korvend::core
