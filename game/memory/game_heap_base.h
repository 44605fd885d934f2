#pragma once
// The abstract heap class that both heap classes derive from. Its class
// table holds only the deleting destructor; every heap class ends its own
// destructor by turning the object back into a plain GameHeap.

#include "generated/default/guest_class.h"

#include <cstdint>
#include <string_view>

namespace korvend::core {

// Slots of every heap class table besides those in game_heap.h.
constexpr uint32_t kHeapDestroySlot = 0;  // (this, flags) -> this
constexpr uint32_t kHeapClassSlotCount = 10;

extern GuestClassTable<kHeapClassSlotCount> kGameHeapClass;

// Installs GameHeap's class table and, when flags bit 0 is set, gives the
// object back through OperatorDelete. Returns the object.
uint32_t DestroyGameHeap(uint32_t heap, uint32_t flags);

// The text of a heap's name for messages.
std::string_view HeapNameText(uint32_t name);

}  // namespace korvend::core
