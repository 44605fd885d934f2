#pragma once
// Flat-coloured primitive shapes drawn in immediate mode with their own
// front material: lines, an axis cross, a quad, a grid, a rectangle, a
// sphere.

#include <cstdint>

namespace korvend::sprites {

// Draws the shape record; the front material and lighting are as before
// afterwards.
void DrawSpriteShape(uint32_t shape);
// A flat rectangle of two integer sizes (record +0, +4).
void DrawSpriteShapeRect(uint32_t rect);
// A line grid of width, depth and two division counts (record +0..+12).
void DrawSpriteShapeGrid(uint32_t grid);

}  // namespace korvend::sprites
