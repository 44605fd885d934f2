/*
 * Routes the renderer's allocations through two replaceable guest routine addresses.
 */
#include "game/render/graphics_alloc_hooks.h"

#include "generated/default/guest_call.h"

namespace korvend::render {

GuestGlobal<GraphicsAllocHookWords> gGraphicsAllocHooks{"gGraphicsAllocHooks"};

void SetGraphicsAllocHooks(uint32_t alloc_routine, uint32_t free_routine) {
  if (alloc_routine != 0) gGraphicsAllocHooks->alloc_routine = alloc_routine;
  if (free_routine != 0) gGraphicsAllocHooks->free_routine = free_routine;
}

// The hook is looked up on each call, so after a hook change older blocks go to the new free
// routine.
uint32_t GraphicsAlloc(uint32_t size) { return CallGuest<uint32_t>(gGraphicsAllocHooks->alloc_routine, size); }

void GraphicsFree(uint32_t block) {
  if (block != 0) CallGuest(gGraphicsAllocHooks->free_routine, block);
}

}  // namespace korvend::render
