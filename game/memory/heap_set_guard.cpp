/*
 * Applies the heap check and the quarantine to each heap object of the set, picking the descriptor
 * or inline variant by slot as CreateHeap does.
 */
#include "game/memory/heap_set_guard.h"

#include "game/memory/descriptor_heap_guard.h"
#include "game/memory/heap_set.h"
#include "game/memory/inline_heap_guard.h"
#include "game/memory/memory_api.h"

namespace korvend::core {

void CheckHeapSet() {
  // Steps by 2 because the odd slot repeats the even slot's object.
  for (uint32_t slot = 0; slot < kHeapSlotCount; slot += 2) {
    uint32_t heap = (*gHeapSlots)[slot];
    if (slot == kGpuHeapSlot) {
      CheckDescriptorHeap(heap);
    } else {
      CheckInlineHeap(heap);
    }
  }
}

void QuarantineHeapSet() {
  for (uint32_t slot = 0; slot < kHeapSlotCount; slot += 2) {
    uint32_t heap = (*gHeapSlots)[slot];
    if (slot == kGpuHeapSlot) {
      QuarantineDescriptorHeap(heap);
    } else {
      QuarantineInlineHeap(heap);
    }
  }
}

}  // namespace korvend::core
