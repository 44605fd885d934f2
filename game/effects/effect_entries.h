#pragma once
// Interned draw entries: an {id, texture, texture} value stored once in the
// entry list, whose address every user of the same value shares, and the
// texture coordinates of an entry's images.

#include <cstdint>

namespace korvend::effects {

// Stores into the word at `out` the address of the interned value {id, the
// textures of the two image words at `images`} (a negative word or a null
// pointer gives texture 0). Nothing without task 13 or a null `out`. Once
// the 64 entries are taken, a new value gets the untextured fallback entry
// (logged once a stage).
void RegisterEffectEntry(uint32_t out, uint32_t id, uint32_t images);
// For each of the two image words at `images`: -1 is skipped; otherwise the
// four corners of the image's texture rectangle, v flipped against one, go
// to the eight floats the corresponding cursor at `cursors` addresses. A
// word naming no image leaves its corners unwritten (logged).
void LoadEffectResourceList(uint32_t cursors, uint32_t images);
// The fallback's warning may come again (each stage's start).
void ResetEffectEntryWarnings();

}  // namespace korvend::effects
