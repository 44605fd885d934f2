/*
 * Sends new and delete through two hook words that start at lazy routines. The first call through
 * either word runs InitMemoryHooks, which replaces both, gives the renderer its routines and
 * builds the heap set; later calls go straight to the installed hooks.
 */
#include "game/memory/memory_hooks.h"

#include "game/memory/heap_set.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "game/render/gl/graphics_alloc.h"
#include "generated/default/function_table.h"
#include "platform/crt/out_of_memory.h"

#include <cstring>

namespace korvend::core {

MemoryHookWords gMemoryHooks{"gMemoryHooks"};

void MemoryHookWords::WriteInitialValue(uint8_t* host) const {
  MemoryHooks hooks{GuestAddressOf<&LazyAllocHook>(), GuestAddressOf<&LazyFreeHook>(), 0};
  std::memcpy(host, &hooks, sizeof(hooks));
}

void SetAllocHook(uint32_t routine) { gMemoryHooks->alloc_hook = routine; }
void SetFreeHook(uint32_t routine) { gMemoryHooks->free_hook = routine; }

void InitMemoryHooks() {
  if (gMemoryHooks->installed) return;
  SetAllocHook(GuestAddressOf<&AllocHookGame>());
  SetFreeHook(GuestAddressOf<&FreeGameMemory>());
  // Both allocation hooks take from kGameHeapSlot, so one free routine serves the game and the
  // renderer.
  render::SetGraphicsAllocHooks(GuestAddressOf<&AllocHookGraphics>(), GuestAddressOf<&FreeGameMemory>());
  InitHeapSet();
  gMemoryHooks->installed = 1;
}

uint32_t LazyAllocHook(uint32_t size, uint32_t alignment) {
  InitMemoryHooks();
  // Reads the word again now that InitMemoryHooks has replaced it; if it still held this routine,
  // the call would recurse without end.
  return CallGuest<uint32_t>(gMemoryHooks->alloc_hook, size, alignment);
}

void LazyFreeHook(uint32_t block) {
  InitMemoryHooks();
  CallGuest(gMemoryHooks->free_hook, block);
}

uint32_t AllocHookGame(uint32_t size, uint32_t alignment) {
  return AllocFromHeap(kGameHeapSlot, size, kGameOwnerTag.address(), alignment);
}

uint32_t AllocHookGraphics(uint32_t size) { return AllocFromHeap(kGameHeapSlot, size, kGraphicsOwnerTag.address(), 0); }

void FreeGameMemory(uint32_t block) { FreeToHeap(kGameHeapSlot, block); }

uint32_t OperatorNew(uint32_t size) {
  uint32_t block = OperatorNewOrZero(size);
  if (block == 0) crt::ThrowOutOfMemory();
  return block;
}

uint32_t OperatorNewOrZero(uint32_t size) { return CallGuest<uint32_t>(gMemoryHooks->alloc_hook, size, 0u); }

void OperatorDelete(uint32_t block) {
  // Block 0 never reaches the hook, so deleting it does not trigger the set-up either.
  if (block != 0) CallGuest(gMemoryHooks->free_hook, block);
}

}  // namespace korvend::core
