/*
 * Draws RGBA8 pictures in memory: plain fills, gradients under a grid, lines of text and 16 x 16
 * glyph sheets. The text functions open the font afresh at the height they need, let FreeType
 * render one glyph at a time and have Blit merge its coverage into the texels, clipped to an area.
 * Measuring and drawing step by the same whole-texel advances, so centred text lands where it was
 * measured.
 */
#include "tools/demo_pictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace korvend::tools {
namespace {

// Owns both FreeType handles. The face goes before the library it came from, and null handles are
// skipped, so an OpenFont that stopped halfway is released too.
struct FontFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FontFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Expects a fresh FontFace, since both handles are overwritten. Returns "" on success, else a
// message.
std::string OpenFont(FontFace& font, uint32_t pixel_height) {
  if (FT_Init_FreeType(&font.library) != 0) return "FreeType does not start";
  if (FT_New_Face(font.library, kDemoFontPath, 0, &font.face) != 0) {
    return std::string("cannot read the font ") + kDemoFontPath + " (Debian package fonts-dejavu-core)";
  }
  if (FT_Set_Pixel_Sizes(font.face, 0, pixel_height) != 0) return "the font has no size " + std::to_string(pixel_height);
  return "";
}

// Goes from a at t = 0 to b at t = range, rounding down: Mix(100, 200, 1, 3) is 133. Needs range
// above 0 and t at most range.
uint8_t Mix(uint8_t a, uint8_t b, uint32_t t, uint32_t range) {
  return static_cast<uint8_t>((a * (range - t) + b * t) / range);
}

// Puts the rendered glyph's coverage into the picture's alpha (white texels),
// its origin at (x, y) of the picture; what falls outside is cut.
// The texels a glyph may cover: [left, right) x [top, bottom).
struct BlitArea {
  int32_t left, top, right, bottom;
};

BlitArea WholePicture(const PackImage& picture) {
  return {0, 0, static_cast<int32_t>(picture.width), static_cast<int32_t>(picture.height)};
}

void Blit(PackImage& picture, const FT_Bitmap& bitmap, int32_t x, int32_t y, BlitArea area) {
  for (uint32_t row = 0; row < bitmap.rows; ++row) {
    for (uint32_t column = 0; column < bitmap.width; ++column) {
      const int32_t px = x + static_cast<int32_t>(column);
      const int32_t py = y + static_cast<int32_t>(row);
      // Must precede the texel lookup, where a negative px or py would turn into a huge index.
      if (px < area.left || py < area.top || px >= area.right || py >= area.bottom) continue;
      // Bitmap rows lie pitch bytes apart, which may be more than the width.
      const uint8_t coverage = bitmap.buffer[row * static_cast<uint32_t>(bitmap.pitch) + column];
      uint8_t* texel = &picture.data[(static_cast<size_t>(py) * picture.width + static_cast<size_t>(px)) * 4];
      texel[0] = Mix(texel[0], 255, coverage, 255);
      texel[1] = Mix(texel[1], 255, coverage, 255);
      texel[2] = Mix(texel[2], 255, coverage, 255);
      // The larger alpha stays, so a faint glyph edge cannot thin what is already there: 200 under
      // coverage 90 remains 200.
      texel[3] = std::max(texel[3], coverage);
    }
  }
}

}  // namespace

PackImage SolidPicture(uint32_t width, uint32_t height, Rgba colour) {
  PackImage picture{width, height, std::vector<uint8_t>(size_t{width} * height * 4)};
  for (size_t i = 0; i < picture.data.size(); i += 4) {
    picture.data[i] = colour.r, picture.data[i + 1] = colour.g, picture.data[i + 2] = colour.b;
    picture.data[i + 3] = colour.a;
  }
  return picture;
}

PackImage GradientGrid(uint32_t width, uint32_t height, Rgba from, Rgba to, uint32_t cell) {
  PackImage picture = SolidPicture(width, height, from);
  // The bottom-right texel has t = width + height - 2 and so gets exactly `to`; a 1 x 1 picture
  // would divide by zero without the max.
  const uint32_t range = std::max(1u, width + height - 2);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* texel = &picture.data[(size_t{y} * width + x) * 4];
      const uint32_t t = x + y;
      // A cell of 0 means no grid, and testing it first avoids the modulo by zero.
      const bool line = cell != 0 && (x % cell == 0 || y % cell == 0);
      texel[0] = Mix(from.r, to.r, t, range);
      texel[1] = Mix(from.g, to.g, t, range);
      texel[2] = Mix(from.b, to.b, t, range);
      texel[3] = Mix(from.a, to.a, t, range);
      if (line) {
        // Halfway to white, 100 becoming 177; alpha keeps the gradient's value.
        for (int c = 0; c < 3; ++c) texel[c] = static_cast<uint8_t>((texel[c] + 255) / 2);
      }
    }
  }
  return picture;
}

namespace {

// The texels the text's glyphs advance across at the face's size.
int64_t TextAdvance(const FontFace& font, const std::string& text) {
  int64_t advance = 0;
  for (unsigned char c : text) {
    // Advances are in 1/64 texel; the shift drops the fraction per glyph, just as DrawTextAt moves
    // its pen.
    if (FT_Load_Char(font.face, c, FT_LOAD_DEFAULT) == 0) advance += font.face->glyph->advance.x >> 6;
  }
  return advance;
}

}  // namespace

uint32_t FittingTextHeight(const std::string& text, uint32_t pixel_height, uint32_t width) {
  constexpr uint32_t kSmallest = 8;
  for (uint32_t height = pixel_height; height > kSmallest; --height) {
    FontFace font;
    // Without a font nothing can be measured, so the requested height goes back and the later draw
    // reports the failure.
    if (!OpenFont(font, height).empty()) return pixel_height;
    if (TextAdvance(font, text) <= static_cast<int64_t>(width)) return height;
  }
  // Height 8 is returned unmeasured, so the text may still be wider than `width`.
  return kSmallest;
}

std::string DrawText(PackImage& picture, const std::string& text, uint32_t pixel_height, uint32_t baseline) {
  return DrawTextAt(picture, text, pixel_height, -1, baseline);
}

std::string DrawTextAt(PackImage& picture, const std::string& text, uint32_t pixel_height, int32_t left,
                       uint32_t baseline) {
  FontFace font;
  if (std::string failure = OpenFont(font, pixel_height); !failure.empty()) return failure;
  const int64_t advance = TextAdvance(font, text);
  // Text wider than the picture starts left of it and loses both ends: width 100 and advance 140
  // give -20.
  int32_t pen = left >= 0 ? left : static_cast<int32_t>((static_cast<int64_t>(picture.width) - advance) / 2);
  for (unsigned char c : text) {
    if (FT_Load_Char(font.face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = font.face->glyph;
    // bitmap_top counts upwards from the baseline while rows count down: baseline 24 and top 18
    // start at row 6.
    Blit(picture, glyph->bitmap, pen + glyph->bitmap_left, static_cast<int32_t>(baseline) - glyph->bitmap_top,
         WholePicture(picture));
    pen += static_cast<int32_t>(glyph->advance.x >> 6);
  }
  return "";
}

PackImage GlyphSheet(uint32_t cell_width, uint32_t cell_height, uint32_t first_code, std::string* error) {
  FontFace font;
  // Room above and below the letters inside the cell; narrow cells get
  // letters that fit their width.
  const uint32_t pixel_height = std::min(cell_height * 3 / 4, cell_width * 5 / 4);
  if (std::string failure = OpenFont(font, pixel_height); !failure.empty()) {
    *error = failure;
    return {};
  }
  // Clear texels are white too, so filtering at a glyph's edge blends in no dark colour.
  PackImage sheet = SolidPicture(cell_width * 16, cell_height * 16, Rgba{255, 255, 255, 0});
  const int32_t baseline = static_cast<int32_t>(cell_height * 13 / 16);
  for (uint32_t i = 0; i < 256; ++i) {
    if (FT_Load_Char(font.face, first_code + i, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = font.face->glyph;
    const int32_t left = static_cast<int32_t>((i % 16) * cell_width);
    const int32_t top = static_cast<int32_t>((i / 16) * cell_height);
    // Centres the advance, not the inked bitmap: cell width 32 and advance 18 give 7. A wider
    // glyph gives a negative offset and is cut by the cell's area.
    const int32_t centre = (static_cast<int32_t>(cell_width) - static_cast<int32_t>(glyph->advance.x >> 6)) / 2;
    // A clear texel around each cell keeps a glyph out of its neighbours'
    // cells, which filtering at a cell's edge would otherwise show.
    const BlitArea cell = {left + 1, top + 1, left + static_cast<int32_t>(cell_width) - 1,
                           top + static_cast<int32_t>(cell_height) - 1};
    Blit(sheet, glyph->bitmap, left + centre + glyph->bitmap_left, top + baseline - glyph->bitmap_top, cell);
  }
  return sheet;
}

}  // namespace korvend::tools
