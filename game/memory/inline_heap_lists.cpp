/*
 * Splices headers into and out of the two circular lists by rewriting the neighbours' links; the
 * head node closes both rings, so the ends need no special case. A freed block's place comes from
 * its address links, so it must enter the free list before merging unlinks it.
 */
#include "game/memory/inline_heap_lists.h"

#include "game/memory/image_constants_heap.h"
#include "platform/crt/memory_functions.h"

namespace korvend::core {

uint32_t BlockExtent(const InlineHeap& heap, uint32_t header) {
  uint32_t next = HeaderAt(header).next;
  // With base 0x1000 and size 0x400, the end sentinel at 0x13E0 gets 0x1400 - 0x13E0 = 0x20.
  return next == heap.head_address ? heap.base + heap.size - header : next - header;
}

void MakeFreeHeader(uint32_t header) {
  crt::memset(header, 0, kInlineHeaderSize);
  HeaderAt(header).owner_tag = kFreeBlockTag.address();
}

void LinkAfter(uint32_t position, uint32_t header) {
  uint32_t next = HeaderAt(position).next;
  HeaderAt(header).prev = position;
  HeaderAt(header).next = next;
  HeaderAt(next).prev = header;
  HeaderAt(position).next = header;
}

void LinkFreeAfter(uint32_t position, uint32_t header) {
  uint32_t next = HeaderAt(position).next_free;
  HeaderAt(header).prev_free = position;
  HeaderAt(header).next_free = next;
  HeaderAt(next).prev_free = header;
  HeaderAt(position).next_free = header;
}

void Unlink(uint32_t header) {
  InlineBlockHeader& h = HeaderAt(header);
  HeaderAt(h.prev).next = h.next;
  HeaderAt(h.next).prev = h.prev;
  // Cleared only after both neighbours were joined through these links; zero links also make a
  // later lookup of this header fail.
  h.next = 0;
  h.prev = 0;
}

void UnlinkFree(uint32_t header) {
  InlineBlockHeader& h = HeaderAt(header);
  HeaderAt(h.prev_free).next_free = h.next_free;
  HeaderAt(h.next_free).prev_free = h.prev_free;
  h.next_free = 0;
  h.prev_free = 0;
}

namespace {

// The first free block above the header, or the head: a free neighbour gives
// it at once (nothing lies between them), else the index does.
uint32_t FirstFreeAbove(uint32_t heap, const FreeBlockIndex& index, uint32_t header) {
  uint32_t next = HeaderAt(header).next;
  if (!IsBlockInUse(next)) return next;
  uint32_t prev = HeaderAt(header).prev;
  if (!IsBlockInUse(prev)) return HeaderAt(prev).next_free;
  uint32_t above = index.Successor(header);
  // The head's prev_free is the last free block, so returning the head appends.
  return above ? above : uint32_t{InlineHeapAt(heap).head_address};
}

}  // namespace

bool InlineHeapInsertFree(uint32_t heap, const FreeBlockIndex& index, uint32_t header) {
  uint32_t at = FirstFreeAbove(heap, index, header);
  // A listed header turns up as the block found or directly before it; linking it twice would
  // corrupt the ring.
  if (at == header || HeaderAt(at).prev_free == header) return false;
  LinkFreeAfter(HeaderAt(at).prev_free, header);
  return true;
}

}  // namespace korvend::core
