#pragma once
// Colour, spacing and layer of the current DrawState's glyphs.

#include <cstdint>

namespace korvend::text {

// Sets the glyph colour and gives the previous one back.
uint32_t DrawSwapColor(uint32_t colour);
// Keeps the colour in the one-deep save slot, then sets the argument.
void DrawPushColor(uint32_t colour);
// Puts the saved colour back; the slot keeps it.
void DrawPopColor();

void DrawSetSpacing(float char_spacing, float line_spacing);

// Sets the default and the current layer selector.
void DrawSetLayer(float layer);
// Sets the current layer selector for the next string only.
void DrawSetLayerOnce(float layer);

}  // namespace korvend::text
