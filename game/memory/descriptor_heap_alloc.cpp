#include "game/memory/descriptor_heap.h"
#include "game/memory/descriptor_heap_index.h"
#include "game/memory/descriptor_heap_nodes.h"
#include "game/memory/descriptor_heap_place.h"
#include "game/memory/image_constants_descriptor_heap.h"
#include "platform/runtime/logging.h"

#include <algorithm>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/descriptor_heap_guard.h"
#endif

namespace korvend::core {
namespace {

// Above this a request cannot be rounded up to the granule in 32 bits.
constexpr uint32_t kLargestRequest = 0u - kDescriptorHeapGranule;

// The index offers the free blocks of at least `size` bytes in the order the
// walk along the block list would meet them; the fit test then decides as
// the walk's does (the alignment's padding may still be too much).
uint32_t FitIfAny(const DescriptorHeapIndex& index, uint32_t start, uint32_t size, uint32_t alignment) {
  auto found = index.node_at.find(start);
  if (found == index.node_at.end()) return 0;
  return HeapBlockFits(NodeAt(found->second).block, size, alignment) ? found->second : 0;
}

uint32_t FirstFitFromLow(const DescriptorHeapIndex& index, uint32_t size, uint32_t alignment) {
  for (uint32_t start = index.free_blocks.FirstFit(0, size); start;
       start = index.free_blocks.FirstFit(start + 1, size)) {
    if (uint32_t node = FitIfAny(index, start, size, alignment)) return node;
  }
  return 0;
}

uint32_t FirstFitFromHigh(const DescriptorHeapIndex& index, uint32_t size, uint32_t alignment) {
  for (uint32_t start = index.free_blocks.LastFit(UINT32_MAX, size); start;
       start = index.free_blocks.LastFit(start - 1, size)) {
    if (uint32_t node = FitIfAny(index, start, size, alignment)) return node;
  }
  return 0;
}

// The pieces a carve split off the block that covered [start, end) are free
// and lie next to its node.
void IndexCarve(const DescriptorHeap& heap, DescriptorHeapIndex& index, uint32_t node, uint32_t start,
                uint32_t end) {
  index.node_at[NodeAt(node).block.start] = node;
  for (uint32_t piece : {uint32_t{NodeAt(node).previous}, uint32_t{NodeAt(node).next}}) {
    if (piece == heap.block_list) continue;
    const HeapBlock& block = NodeAt(piece).block;
    if (IsHeapBlockInUse(block) || block.start < start || block.start >= end) continue;
    index.free_blocks.Insert(block.start, block.size);
    index.node_at[block.start] = piece;
  }
}

// A spare node for a free piece split off a block, tagged with what it is.
uint32_t TakePieceNode(const DescriptorHeap& heap, const ImageConstant<HeapLabel>& tag) {
  uint32_t piece = TakeSpareNode(heap);
  NodeAt(piece).block.owner_tag = tag.address();
  return piece;
}

// The block keeps `size` bytes at its first aligned start: the padding in
// front and the rest behind become free nodes of their own.
void CarveLow(const DescriptorHeap& heap, uint32_t node, uint32_t size, uint32_t alignment) {
  HeapBlock& block = NodeAt(node).block;
  uint32_t front_padding = HeapBlockFrontPadding(block, alignment);
  if (front_padding != 0) {
    uint32_t padding = TakePieceNode(heap, kDescriptorPaddingTag);
    CarveHeapBlockFront(block, front_padding, NodeAt(padding).block);
    LinkBefore(node, padding);
  }
  if (block.size > size) {
    uint32_t rest = TakePieceNode(heap, kDescriptorRemainderTag);
    NodeAt(rest).block.start = block.start;
    NodeAt(rest).block.size = block.size;
    CarveHeapBlockFront(NodeAt(rest).block, size, block);
    LinkBefore(NodeAt(node).next, rest);
  }
}

// The block keeps the highest `size` bytes that start aligned: the bytes
// behind them and the part in front become free nodes of their own.
void CarveHigh(const DescriptorHeap& heap, uint32_t node, uint32_t size, uint32_t alignment) {
  HeapBlock& block = NodeAt(node).block;
  uint32_t misalignment = HeapBlockTailMisalignment(block, size, alignment);
  if (misalignment != 0) {
    uint32_t tail = TakePieceNode(heap, kDescriptorPaddingTag);
    NodeAt(tail).block.start = block.start;
    NodeAt(tail).block.size = block.size;
    CarveHeapBlockBack(NodeAt(tail).block, misalignment, block);
    LinkBefore(NodeAt(node).next, tail);
  }
  if (block.size > size) {
    uint32_t front = TakePieceNode(heap, kDescriptorRemainderTag);
    CarveHeapBlockBack(block, size, NodeAt(front).block);
    LinkBefore(node, front);
  }
}

// Free nodes the carve of a fitting block will split off.
uint32_t PiecesOfCarve(const HeapBlock& block, uint32_t size, uint32_t alignment, bool from_high) {
  uint32_t misfit = from_high ? HeapBlockTailMisalignment(block, size, alignment)
                              : HeapBlockFrontPadding(block, alignment);
  return (misfit != 0 ? 1u : 0u) + (block.size - misfit > size ? 1u : 0u);
}

}  // namespace

uint32_t DescriptorHeapAllocate(uint32_t object, uint32_t size, uint32_t slot, uint32_t owner_tag,
                                uint32_t alignment) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsDescriptorHeapChecked(object)) return CheckedDescriptorHeapAllocate(object, size, slot, owner_tag, alignment);
#endif
  return PlaceDescriptorBlock(object, size, slot, owner_tag, alignment);
}

uint32_t PlaceDescriptorBlock(uint32_t object, uint32_t size, uint32_t slot, uint32_t owner_tag,
                              uint32_t alignment) {
  DescriptorHeap& heap = DescriptorHeapAt(object);
  DescriptorHeapIndex* index = DescriptorHeapIndexOf(object);
  if (size > kLargestRequest || !index) return 0;
  size = RoundUpToDescriptorGranule(std::max(size, kDescriptorHeapGranule));
  alignment = std::max(alignment, kDescriptorHeapGranule);
  bool from_high = (slot & 1) != 0;
  uint32_t node = from_high ? FirstFitFromHigh(*index, size, alignment) : FirstFitFromLow(*index, size, alignment);
  if (!node) return 0;
  if (!HasSpareNodes(heap, PiecesOfCarve(NodeAt(node).block, size, alignment, from_high))) {
    VELA_LOG("core", spdlog::level::warn,
             "descriptor heap {}: all {} nodes are in use, no block can be split for 0x{:X} bytes",
             HeapNameText(heap.name), kDescriptorHeapNodeCount, size);
    return 0;
  }
  uint32_t start = NodeAt(node).block.start;
  uint32_t end = start + NodeAt(node).block.size;
  index->free_blocks.Erase(start);
  index->node_at.erase(start);
  if (from_high) {
    CarveHigh(heap, node, size, alignment);
  } else {
    CarveLow(heap, node, size, alignment);
  }
  IndexCarve(heap, *index, node, start, end);
  HeapBlock& block = NodeAt(node).block;
  block.flags |= kHeapBlockInUse;
  block.alignment = alignment;
  block.owner_tag = owner_tag;
  block.sequence = heap.sequence++;
  return block.start;
}

}  // namespace korvend::core
