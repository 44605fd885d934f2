#pragma once
// The vertex attribute kinds of a sprite model part: bit k of a part's
// vertex format says that stream k is present; every component is a 32-bit
// float. Only kinds 0..12 carry data; stream slots 13..19 stay empty.

#include <cstdint>

namespace korvend::sprites {

inline constexpr uint32_t kSpriteStreamKinds = 13;

// Components of kind 0..12; 0 for any other kind.
uint32_t SpriteKindComponents(uint32_t kind);
// Bytes per interleaved vertex of a format: the kinds whose bits are set,
// components x 4 each; bits above 12 add nothing.
uint32_t GetVertexFormatSize(uint32_t format);

}  // namespace korvend::sprites
