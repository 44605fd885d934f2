#pragma once
// Blocks of the general game heap for the game's modules, which name each
// allocation with an owner tag (the address of a name of the title image).

#include <cstdint>

namespace korvend::ui {

// A block of `size` bytes, or 0 when the heap cannot serve it; not cleared.
uint32_t AllocGameMemory(int32_t size, uint32_t owner_tag);
// As AllocGameMemory, with the requested size cleared to zero.
uint32_t AllocGameMemoryZeroed(int32_t size, uint32_t owner_tag);
// Returns a block of AllocGameMemory to the general game heap.
void FreeGameMemory(uint32_t block);

}  // namespace korvend::ui
