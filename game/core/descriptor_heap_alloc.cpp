#include "game/core/descriptor_heap.h"
#include "game/core/descriptor_heap_nodes.h"
#include "game/core/image_constants_descriptor_heap.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::core {
namespace {

// Above this a request cannot be rounded up to the granule in 32 bits.
constexpr uint32_t kLargestRequest = 0u - kDescriptorHeapGranule;

uint32_t FirstFitFromLow(const DescriptorHeap& heap, uint32_t size, uint32_t alignment) {
  for (uint32_t node = LinksAt(heap.block_list).next; node != heap.block_list; node = NodeAt(node).next) {
    if (HeapBlockFits(NodeAt(node).block, size, alignment)) return node;
  }
  return 0;
}

uint32_t FirstFitFromHigh(const DescriptorHeap& heap, uint32_t size, uint32_t alignment) {
  for (uint32_t node = LinksAt(heap.block_list).previous; node != heap.block_list; node = NodeAt(node).previous) {
    if (HeapBlockFits(NodeAt(node).block, size, alignment)) return node;
  }
  return 0;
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
  DescriptorHeap& heap = DescriptorHeapAt(object);
  if (size > kLargestRequest) return 0;
  size = RoundUpToDescriptorGranule(std::max(size, kDescriptorHeapGranule));
  alignment = std::max(alignment, kDescriptorHeapGranule);
  bool from_high = (slot & 1) != 0;
  uint32_t node = from_high ? FirstFitFromHigh(heap, size, alignment) : FirstFitFromLow(heap, size, alignment);
  if (!node) return 0;
  if (!HasSpareNodes(heap, PiecesOfCarve(NodeAt(node).block, size, alignment, from_high))) {
    VELA_LOG("core", spdlog::level::warn,
             "descriptor heap {}: all {} nodes are in use, no block can be split for 0x{:X} bytes",
             HeapNameText(heap.name), kDescriptorHeapNodeCount, size);
    return 0;
  }
  if (from_high) {
    CarveHigh(heap, node, size, alignment);
  } else {
    CarveLow(heap, node, size, alignment);
  }
  HeapBlock& block = NodeAt(node).block;
  block.flags |= kHeapBlockInUse;
  block.alignment = alignment;
  block.owner_tag = owner_tag;
  block.sequence = heap.sequence++;
  return block.start;
}

}  // namespace korvend::core
