#pragma once
// Facing quads of the built-in draw entries: one textured quad around a
// centre, queued as a sprite batch command.

#include <cstdint>

namespace korvend::effects {

// A facing quad (width and height the two floats at `size`, turned by
// `roll`) around `centre` in `colour`, with the material and the two
// texture-coordinate blocks the pair addresses, queued in draw list `layer`
// at the centre's depth. Nothing for a zero material or a full sprite set.
void DrawEffectEntryQuad(uint32_t material, uint32_t pair, uint32_t centre, uint32_t colour, uint32_t size,
                         uint32_t unused_6, uint32_t layer, float roll);
// DrawEffectEntryQuad with built-in entry k (0..7) of the running manager;
// nothing without one or for another k.
void QueueEffectVertexPair(int32_t k, uint32_t centre, uint32_t colour, uint32_t size, uint32_t unused_5,
                           uint32_t layer, float roll);

}  // namespace korvend::effects
