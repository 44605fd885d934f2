#pragma once
// Pictures for the demo data: RGBA8 texels (bytes R, G, B, A, rows top
// first) of gradients, grids, text and glyph sheets. Text is rasterised with
// FreeType from a font Debian ships (fonts-dejavu-core).

#include "tools/draw_data_writer.h"

#include <cstdint>
#include <string>

namespace korvend::tools {

// The font the demo pictures are drawn with.
inline constexpr const char* kDemoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Rgba {
  uint8_t r, g, b, a;
};

// A picture of one colour.
PackImage SolidPicture(uint32_t width, uint32_t height, Rgba colour);
// A diagonal gradient from `from` (top left) to `to` (bottom right) under a
// grid of lighter lines every `cell` texels.
PackImage GradientGrid(uint32_t width, uint32_t height, Rgba from, Rgba to, uint32_t cell);

// Draws `text` in white (coverage in alpha) with its baseline `baseline`
// texels from the top, centred across the picture, at `pixel_height`.
// Returns "" or what failed.
std::string DrawText(PackImage& picture, const std::string& text, uint32_t pixel_height, uint32_t baseline);
// The same with the text's left edge `left` texels from the picture's
// (centred across it when `left` is negative).
std::string DrawTextAt(PackImage& picture, const std::string& text, uint32_t pixel_height, int32_t left,
                       uint32_t baseline);

// The largest pixel height up to `pixel_height` at which `text` is at most
// `width` texels wide (at least 8).
uint32_t FittingTextHeight(const std::string& text, uint32_t pixel_height, uint32_t width);

// A 16 x 16 grid of cells of cell_width x cell_height texels: cell i holds
// character first_code + i, white with coverage in alpha, on transparent
// texels. Characters the font lacks stay empty. Empty picture and `error`
// set when the font cannot be read.
PackImage GlyphSheet(uint32_t cell_width, uint32_t cell_height, uint32_t first_code, std::string* error);

}  // namespace korvend::tools
