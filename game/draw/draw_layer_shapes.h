#pragma once
// The untextured entry kinds of the layer walk: a bar (a filled rectangle
// along the item's rotated x axis) and a rectangle outline. Both draw at the
// item's position and rotation about Z; alpha 0 draws nothing.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

namespace korvend::draw {

// +36 length, +40 thickness, centred across the axis.
void DrawBarItem(GuestPtr<DrawItem> item);
// +48..+60 the two corners; +36 goes to the renderer's float state setter.
void DrawFrameItem(GuestPtr<DrawItem> item);

}  // namespace korvend::draw
