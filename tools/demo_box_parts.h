#pragma once
// A coloured box as one sprite part: six textured quads with outward
// normals, each face's shade baked into its vertex colours so the box reads
// without lighting, and the colour darkened away from the part's pivot
// (by |x| + |z|) by a factor per unit.

#include "tools/sprite_package_writer.h"

#include <array>
#include <cstdint>

namespace korvend::tools {

using BoxVec = std::array<float, 3>;

// Stream kinds of a box vertex: position, normal, texture coordinates of
// set 0, colour.
inline constexpr uint32_t kBoxPositionStream = 0;
inline constexpr uint32_t kBoxNormalStream = 1;
inline constexpr uint32_t kBoxCoordinateStream = 4;
inline constexpr uint32_t kBoxColourStream = 8;

SpritePartSpec ShadedBox(const BoxVec& centre, const BoxVec& half, const BoxVec& colour, float fade_per_unit);

}  // namespace korvend::tools
