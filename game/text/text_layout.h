#pragma once
// Pen movement, line alignment, the text-box fit test and the glyph items of
// paged fonts, on the current DrawState.
//
// Built as far as string drawing needs them: a line is measured up to its
// newline or end (not up to where the box would wrap it).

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
void DrawAdvanceChar(uint16_t c);

// Places pen x for the line starting at `line` as its alignment asks (a
// leading code 2 or 3, else the mode): centred in or right-aligned to the
// active text box, else centred on or ending at the line-start x.
void DrawAlignLine(GuestPtr<be_u16> line);

// 0 the glyph fits (or there is no box, or c is a newline or not
// printable), 1 the line must break before it, 2 the box is full.
int32_t DrawCheckCharFit(uint16_t c);

// Fills an initialised item with the glyph of `c` of the selected paged
// font. A glyph on a page the font lacks leaves the item as it is.
void BuildPagedGlyphItem(uint16_t c, GuestPtr<draw::DrawItem> item);

}  // namespace korvend::text
