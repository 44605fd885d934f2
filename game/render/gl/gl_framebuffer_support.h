#pragma once
// Small routines of the frame-buffer code: the cube face of a texture target,
// the render-target format of a texture format, and the tile rectangles of a
// frame-buffer record.

#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

// 0x9005..0x900A give faces 0..5; every other target gives 0.
uint32_t CubeFaceIndex(uint32_t target);

// Maps the format code in the low six bits to the code a render surface of
// that texture uses; the other bits stay. `variant` picks the wide form of
// codes 29, 32 and 38.
uint32_t RenderTargetFormat(uint32_t format, uint8_t variant);

// Fills tile_count (1 for an untiled record) and tile_rects over the colour
// surface: strips along x or y whose inner edges are multiples of 32, the
// last reaching the far edge. A count outside 1..15 writes no rectangle.
void ComputeTileRects(GlFramebufferObject& record);

}  // namespace korvend::render
