#pragma once
// Where a glyph of a paged font lies: its page and its cell on the page.

#include "game/text/draw_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::text {

struct GlyphCell {
  be_i32 page;  // negative: the font has no such page, nothing is drawn
  be_i32 column;
  be_i32 row;
};
KORVEND_RECORD_SIZE(GlyphCell, 12);
KORVEND_FIELD_AT(GlyphCell, page, 0);
KORVEND_FIELD_AT(GlyphCell, column, 4);
KORVEND_FIELD_AT(GlyphCell, row, 8);

// Code ranges: the single-byte glyphs of pages 0 and 1, then the five
// Shift-JIS blocks 2..6 (code = lead byte, trail = trail byte).
inline constexpr int32_t kHalfWidthRange = 0;      // codes 32..126
inline constexpr int32_t kHalfWidthKanaRange = 1;  // codes 160..223
inline constexpr int32_t kLastGlyphRange = 6;

// Fills `out` with the page, column and row of the glyph. A range the font
// lacks, or a range number outside 0..6, gives cell (0, 0) of block 2's
// first page. A page set with no cells (a zero count) gives page -1.
void MapPagedGlyphCell(uint8_t code, uint8_t trail, GuestPtr<GlyphPageSet> layout, int32_t range,
                       GuestPtr<GlyphCell> out);

}  // namespace korvend::text
