/*
 * Maintains two circular, doubly linked lists through a heap's block headers: next and prev join
 * the blocks, next_free and prev_free the free ones in ascending address order.
 */
#include "game/core/inline_heap_lists.h"

#include "game/core/image_constants_heap.h"
#include "platform/crt/memory_functions.h"

namespace korvend::core {

// The extent includes the header. The last block runs to the heap's end: base 0x1000, size 0x100
// and header 0x10C0 give 0x40.
uint32_t BlockExtent(const InlineHeap& heap, uint32_t header) {
  uint32_t next = HeaderAt(header).next;
  return next == heap.head_address ? heap.base + heap.size - header : next - header;
}

// Clears all links too, so call it before linking the header, not after.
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

// The block's own links are cleared last because they lead to both neighbours.
void Unlink(uint32_t header) {
  InlineBlockHeader& h = HeaderAt(header);
  HeaderAt(h.prev).next = h.next;
  HeaderAt(h.next).prev = h.prev;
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

// With 0x100 and 0x300 free, 0x200 stops at 0x300 and is linked after 0x100.
void InlineHeapInsertFree(uint32_t heap, uint32_t header) {
  uint32_t head = InlineHeapAt(heap).head_address;
  uint32_t at = HeaderAt(head).next_free;
  while (at != head && at < header) at = HeaderAt(at).next_free;
  // Linking a listed header again would break the ring.
  if (at == header) return;
  LinkFreeAfter(HeaderAt(at).prev_free, header);
}

}  // namespace korvend::core
