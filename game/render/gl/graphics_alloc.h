#pragma once
// The GL layer's allocation routines: matrix stacks, program text and
// parameter storage come from two routine words of the device globals, which
// the game's memory start-up points at the general game heap.

#include <cstdint>

namespace korvend::render {

// Stores each routine (a guest code address) that is not 0; a 0 leaves the
// stored routine as it is.
void SetGraphicsAllocHooks(uint32_t alloc_routine, uint32_t free_routine);

// Calls the allocation routine and returns its result.
uint32_t GraphicsAlloc(uint32_t size);
// Calls the free routine; nothing for a null block.
void GraphicsFree(uint32_t block);

}  // namespace korvend::render
