/*
 * Puts the base class table into a heap object before any OperatorDelete, so the returned address
 * may name an object already given back.
 */
#include "game/memory/game_heap_base.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"

namespace korvend::core {

uint32_t DestroyGameHeap(uint32_t heap, uint32_t flags) {
  *GuestRecord<be_u32>(heap) = kGameHeapClass.address();
  if (flags & 1) OperatorDelete(heap);
  return heap;
}

std::string_view HeapNameText(uint32_t name) { return name ? ReadGuestString(name) : "(unnamed)"; }

}  // namespace korvend::core
