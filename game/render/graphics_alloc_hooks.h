#pragma once
// The renderer's allocation hooks: the graphics layer allocates through two
// routine words, which the game's memory start-up points at the general game
// heap so that the renderer's blocks come from the same heap as the game's.
//
// Built only as far as the memory start-up needs: the hook words and the
// wrappers that call through them.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

struct GraphicsAllocHookWords {
  be_u32 alloc_routine;  // (size) -> block or 0
  be_u32 free_routine;   // (block)
};
KORVEND_RECORD_SIZE(GraphicsAllocHookWords, 8);
KORVEND_FIELD_AT(GraphicsAllocHookWords, alloc_routine, 0);
KORVEND_FIELD_AT(GraphicsAllocHookWords, free_routine, 4);

extern GuestGlobal<GraphicsAllocHookWords> gGraphicsAllocHooks;

// Stores each routine (a guest code address) that is not 0; a 0 leaves the
// stored routine as it is.
void SetGraphicsAllocHooks(uint32_t alloc_routine, uint32_t free_routine);

// Calls the allocation routine and returns its result.
uint32_t GraphicsAlloc(uint32_t size);
// Calls the free routine; nothing for a null block.
void GraphicsFree(uint32_t block);

}  // namespace korvend::render
