#pragma once
// Font selection and the cell size queries of the current DrawState.

#include <cstdint>

namespace korvend::text {

// Loads font n's metrics into the current record and resets its colour,
// scale, mode, layers and glyph value; the pen, spacings, saved colour and
// box rectangle stay. Fonts 2-5 turn word wrap on while the frame record's
// language flag is set; nothing here turns it off. A font number outside
// FontTable changes nothing and is logged.
void DrawSelectFont(int32_t n);

// Stores the cell width and height through the pointers that are not null.
void DrawGetCellSize(float* width, float* height);
float DrawGetCellWidth();
float DrawGetCellHeight();

}  // namespace korvend::text
