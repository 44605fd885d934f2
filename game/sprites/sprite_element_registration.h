#pragma once
// Registration of a loaded package's elements with the sprite drawing
// classes, a few per call: each element gets a 196-byte record in the slot's
// pool with two display-list names and flags chosen from its name.

#include <cstdint>

namespace korvend::sprites {

// Registers the next element of the slot; 1 while elements remain, 0 when
// all are registered or the slot's two files are not both prepared.
uint32_t RegisterNextSpriteElement(int32_t slot);
// Registers every element from the first.
void RegisterAllSpriteElements(int32_t slot);
// The element's record (copied to `destination` when that is not 0), or 0
// when the slot has no pool or the index is past it.
uint32_t GetSpriteElementRecord(uint32_t id, uint32_t destination);
// The registration flags of element `name` (terminated guest text) of `slot`.
uint32_t SpriteElementFlags(int32_t slot, uint32_t name);

}  // namespace korvend::sprites
