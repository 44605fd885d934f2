#pragma once
// Small drawing operations built on submission: a fill of the whole view,
// the two view bars, and numbers drawn digit by digit.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::draw {

// Bank 2, image entry 991: the white image that full-view fills stretch.
inline constexpr uint32_t kFullViewImageId = 0x000203DF;

// A rectangle of colour over the whole view on layer.
void DrawItemAtScreen(uint32_t colour, float layer);

// Two full-width bars of colour at the top and bottom of the view on
// kBarLayer; amount 0..1 takes them from nothing to their full height.
void DrawViewBars(uint32_t colour, float amount);

// The view's centre line less kViewCentreOffset.
float LinearMapFloat();

// Formats value with format (the default number format when null) and
// submits item once per digit, with digitIds' image for '0'..'9', stepping
// its x by advance per printable character; backwards from the last
// character when advance is below 1. A text that starts with the byte 2 is
// centred on x. Item keeps the x and image of the last digit drawn.
void DrawFormattedItem(GuestPtr<DrawItem> item, int32_t value, uint32_t format, int32_t advance,
                       GuestPtr<be_u32> digitIds);

}  // namespace korvend::draw
