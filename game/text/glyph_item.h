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

}  // namespace korvend::text
