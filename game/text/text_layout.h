#pragma once
// Pen movement, line alignment, the text-box fit test and the glyph items of
// paged fonts, on the current DrawState.

#include "game/draw/draw_item.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::text {

// Control codes with an advance of their own; 2 and 3 at the start of a
// line centre it or align it right.
inline constexpr uint16_t kCodeHalfSpace = 1;
inline constexpr uint16_t kCodeCentreLine = 2;
inline constexpr uint16_t kCodeRightLine = 3;
inline constexpr uint16_t kCodeNarrowSpace = 4;
inline constexpr uint16_t kCodeTab = 9;
inline constexpr uint16_t kCodeNewline = 10;

// Moves the pen over one character; codes without an advance leave it.
void DrawAdvancePen(uint16_t c);

// Places pen x for the line starting at `line` as its alignment asks (a
// leading code 2 or 3, else the mode, exactly 1 or 2): centred in or
// right-aligned to the active text box as far as the box lets the line run,
// else the first line centred on or ending at the line-start x.
void AlignTextLine(GuestPtr<be_u16> line);

// 0 the glyph fits (or there is no box, or c is a newline or not
// printable), 1 the line must break before it, 2 the box is full.
int32_t CheckGlyphInTextBox(uint16_t c);

// Fills an initialised item with the glyph of `c` of the selected paged
// font. A grid font, or a glyph on a page the font lacks, leaves the item as
// it is.
void BuildGlyphDrawItem(uint16_t c, GuestPtr<draw::DrawItem> item);

}  // namespace korvend::text
