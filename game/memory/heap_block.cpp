/*
 * Does the arithmetic on block records: padding, splitting, fit tests, size classes and a dump
 * line. A carve moves the boundary between two records, and the padding and misalignment results
 * say how far an address is from aligned.
 */
#include "game/memory/heap_block.h"

#include "game/memory/image_constants_heap.h"
#include "generated/default/guest_string.h"

#include <fmt/format.h>

namespace korvend::core {

void ResetHeapBlock(HeapBlock& block) {
  block.flags &= ~kHeapBlockInUse;
  block.start = 0;
  block.size = 0;
  block.alignment = 0;
  block.owner_tag = 0;
  block.sequence = 0;
}

// The outer remainder turns a full step into 0 when the start is aligned already. With alignment
// 0x20, start 0x1010 gives 0x10, while start 0x1020 gives 0x20 and then 0.
uint32_t HeapBlockFrontPadding(const HeapBlock& block, uint32_t alignment) {
  return (alignment - block.start % alignment) % alignment;
}

// Start 0x1000, size 0x100, request 0x30, alignment 0x20: 0x10D0 % 0x20 = 0x10, so taking 0x10
// bytes more from the end gives an aligned start.
uint32_t HeapBlockTailMisalignment(const HeapBlock& block, uint32_t request, uint32_t alignment) {
  return (block.start + block.size - request) % alignment;
}

void CarveHeapBlockFront(HeapBlock& block, uint32_t size, HeapBlock& out) {
  if (size >= block.size) {
    out.start = 0;
    out.size = 0;
    return;
  }
  out.start = block.start;
  out.size = size;
  block.start += size;
  block.size -= size;
}

void CarveHeapBlockBack(HeapBlock& block, uint32_t size, HeapBlock& out) {
  if (size >= block.size) {
    out.start = 0;
    out.size = 0;
    return;
  }
  // Start 0x1000, size 0x100 and a carve of 0x40 make front 0xC0: out covers 0x1000 for 0xC0
  // bytes, the block 0x10C0 for 0x40. The old start must reach out before the block's own start
  // moves.
  uint32_t front = block.size - size;
  out.start = block.start;
  out.size = front;
  block.start += front;
  block.size = size;
}

bool AreHeapBlocksAdjacent(const HeapBlock& a, const HeapBlock& b) {
  return !IsHeapBlockInUse(a) && !IsHeapBlockInUse(b) && a.start + a.size == b.start;
}

bool HeapBlockFits(const HeapBlock& block, uint32_t size, uint32_t alignment) {
  // Counted wide: a request near 4 GiB must not wrap round into a fit.
  uint64_t needed = uint64_t{size} + HeapBlockFrontPadding(block, alignment);
  return !IsHeapBlockInUse(block) && block.size >= needed;
}

uint32_t HeapSizeClassOf(uint32_t size) {
  if (size < 0x100) return 0;
  if (size < 0x1000) return 1;
  if (size < 0x10000) return 2;
  if (size < 0x100000) return 3;
  return 4;
}

void CountHeapBlock(const HeapBlock& block, HeapSizeClassCounts& counts) {
  be_u32* row = IsHeapBlockInUse(block) ? counts.used : counts.free;
  ++row[HeapSizeClassOf(block.size)];
}

std::string FormatHeapBlock(const HeapBlock& block, uint32_t index) {
  uint32_t tag = block.owner_tag;
  return fmt::format(fmt::runtime(ReadGuestString(kHeapBlockLineFormat.address())), index,
                     IsHeapBlockInUse(block) ? "U" : "F", uint32_t{block.start}, uint32_t{block.size},
                     uint32_t{block.alignment}, uint32_t{block.sequence}, tag ? ReadGuestString(tag) : "");
}

}  // namespace korvend::core
