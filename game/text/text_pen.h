#pragma once
// Placing the pen and the text box of the current DrawState, and the
// alignment mode of the text drawn next.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::text {

// A caller's text box: integer screen edges.
struct TextBoxRect {
  be_i32 left;
  be_i32 top;
  be_i32 right;
  be_i32 bottom;
};
KORVEND_RECORD_SIZE(TextBoxRect, 16);

// Anchor codes in bits 16-19 of a coordinate's integer part.
inline constexpr int32_t kAnchorBits = 0xF0000;
inline constexpr int32_t kAnchorCentreX = 0x10000;
inline constexpr int32_t kAnchorRight = 0x80000;
inline constexpr int32_t kAnchorCentreY = 0x20000;
inline constexpr int32_t kAnchorBottom = 0x40000;

// Clears the mode, resolves screen anchors (fonts 0-2 only), sets pen and
// line start and turns the text box off.
void DrawSetPenAligned(float x, float y);
void DrawSetPen(float x, float y);
void DrawMovePen(float dx, float dy);

// Box = the rectangle (width and height as given, never clamped), pen at
// its top-left corner, box on.
void DrawSetTextBox(GuestPtr<TextBoxRect> rect);

// Alignment of the next text: kAlign*. Every pen placement clears it, so it
// is set after the pen.
void DrawSetMode(uint32_t mode);

}  // namespace korvend::text
