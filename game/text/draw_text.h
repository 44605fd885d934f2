#pragma once
// Drawing 16-bit text at the pen of the current DrawState: line breaks,
// the text box, word wrap, and one draw item submitted per glyph.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::text {

// What the text-box fit test answers.
inline constexpr int32_t kGlyphFits = 0;
inline constexpr int32_t kGlyphNeedsNewLine = 1;
inline constexpr int32_t kTextBoxFull = 2;

// Fit test, then the glyph of `c` drawn when it fits and is printable.
// Returns the fit test's answer; the pen does not move.
int32_t DrawTextChar(uint16_t c);

// Lays out and draws the 0-terminated string, moving the pen. Ends when the
// string ends or the text box is full; then the current layer goes back to
// the default layer.
void DrawTextString(GuestPtr<be_u16> text);

}  // namespace korvend::text
