#pragma once
// The draw item of one glyph of a grid font: a 16 x 16 grid of cells in
// one image, in character-code order from the font's first code.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::text {

// Fills `item` (initialised afresh) with the glyph of `c` at the pen of the
// current DrawState. Codes outside the grid wrap into it.
void BuildGlyphItem(uint16_t c, GuestPtr<draw::DrawItem> item);

// A glyph whose cell reaches past its loaded glyph sheet (a sheet smaller
// than its font's map) loses kDrawSourceSet, so it is not submitted, and the
// sheet is logged once by image id. A glyph whose image is not loaded is
// left as it is: it draws nothing.
void DropGlyphOutsideSheet(GuestPtr<draw::DrawItem> item);

}  // namespace korvend::text
