#pragma once
// The sprite drawing classes' registration of an element: the compilation
// of its display lists.

#include <cstdint>

namespace korvend::sprites {

// Compiles the element's next pair of display lists under `flags`
// (kSpriteElement* bits); 0 once the element needs no further call.
uint32_t RegisterSpriteElement(uint32_t id, uint32_t flags);

}  // namespace korvend::sprites
