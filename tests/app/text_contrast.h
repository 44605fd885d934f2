#pragma once
// The legibility of a frame's texts: the luminance contrast between the
// glyphs inside a text's box and the backdrop they are drawn on.

#include "tests/app/png_file.h"

#include <cstdint>

namespace korvend::test {

// A text's box in frame pixels, named for the failure message.
struct TextBox {
  const char* name;
  uint32_t x, y, width, height;
};

// The contrast ratio (lighter + 0.05) / (darker + 0.05) of the relative
// luminances of the box's glyphs and its backdrop. The backdrop is the box's
// median luminance (glyph strokes cover well under half of a line's box);
// the glyphs are the 1st or the 99th percentile, whichever lies farther from
// it. A box reaching outside the frame gives 0.
double TextContrast(const RgbaImage& frame, const TextBox& box);

}  // namespace korvend::test
