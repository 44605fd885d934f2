/*
 * Sends each allocation and free of the game's modules to the one game heap slot.
 */
#include "game/ui/game_memory.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/crt/memory_functions.h"

namespace korvend::ui {

uint32_t AllocGameMemory(int32_t size, uint32_t owner_tag) {
  return core::AllocFromHeap(core::kGameHeapSlot, static_cast<uint32_t>(size), owner_tag, 0);
}

uint32_t AllocGameMemoryZeroed(int32_t size, uint32_t owner_tag) {
  uint32_t block = AllocGameMemory(size, owner_tag);
  // A failed allocation is 0 and must not be cleared; the caller still gets the 0 to test.
  if (block != 0) crt::memset(block, 0, static_cast<uint32_t>(size));
  return block;
}

void FreeGameMemory(uint32_t block) { core::FreeToHeap(core::kGameHeapSlot, block); }

}  // namespace korvend::ui
