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
// Moves a block to a new one of `size` bytes, copying the first
// min(old_size, size) bytes: a null block is allocated anew, a size of 0
// frees the block and yields 0. When the allocation fails the result is 0
// and the old block stays allocated and unchanged. The routines cannot tell a
// block's size, so the caller passes the bytes it holds.
uint32_t GraphicsRealloc(uint32_t block, uint32_t old_size, uint32_t size);

}  // namespace korvend::render
