#pragma once
// Measuring text by replaying the pen of the current DrawState over it; the
// pen is put back afterwards.

#include "game/text/text_pen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::text {

// Width and height of the whole text and of its first line (each line one
// line height); any pointer may be null.
void MeasureText(GuestPtr<be_u16> text, float* width, float* height, float* first_width, float* first_height);

// Measures one line: up to its newline or end, or to where a line of
// `max_width` breaks when `max_width` is above 0 (before a character, or in
// word wrap after the last space). Returns where the line ends: the newline,
// the terminator or the first character of the next line; the text itself
// when not even its first character or word fits.
GuestPtr<be_u16> MeasureTextLine(GuestPtr<be_u16> text, float* width, float* height, float max_width);

// Height of the 8-bit text wrapped at `max_width`, converted into the wide
// buffer first (at most 1,023 characters). A line takes at least one
// character, or its first word in word wrap, however narrow `max_width` is.
// Text that cannot be converted leaves `height` unwritten.
void MeasureWrappedText(GuestPtr<char> text, float* height, float max_width);

// The screen rectangle {left, top, right, bottom} of the 8-bit text drawn
// at the pen with its alignment (at most 1,023 characters; the edges
// truncated toward zero and held to the s32 range). The DrawState is left
// as it was; a null argument does nothing.
void MeasureTextRect(GuestPtr<TextBoxRect> rect, GuestPtr<char> text);

}  // namespace korvend::text
