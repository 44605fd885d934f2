#pragma once
// The screen flares' sprites in the model-instance package (21): elements
// 1-13 and 32-37, each a one-quad element in a warm colour of its own that
// fades with its index along the flare's line. Elements 1-3 are also the
// model clusters' sparks and 4-6 the emitters' sprites. They draw texture 1
// of the package's pack, a soft round glow, blended by its alpha.

#include "tools/draw_data_writer.h"
#include "tools/sprite_package_writer.h"

#include <cstdint>

namespace korvend::tools {

inline constexpr uint32_t kFlareFirstElements = 1;
inline constexpr uint32_t kFlareLastFirstElements = 13;
inline constexpr uint32_t kFlareFirstTailElement = 0x20;
inline constexpr uint32_t kFlareLastTailElement = 0x25;
inline constexpr uint32_t kFlareGlowTexture = 1;
inline constexpr uint32_t kFlareGlowFormat = 2;  // four bytes a texel
inline constexpr uint32_t kFlareGlowSide = 32;

// Whether element k of package 21 is a flare sprite.
bool IsFlareElement(uint32_t element);
// Gives the filler quad of a flare element its normals, colour and
// two-sided material.
void DressFlareElement(SpriteElementSpec& element, uint32_t element_index);
// The glow: white texels whose alpha falls from one at the centre to zero at
// the rim as (1 - r^2)^2, r the distance from the centre over the radius.
PackTextureSpec MakeFlareGlowTexture(PackForm form);

}  // namespace korvend::tools
