#pragma once
// Submission: a draw item and its chain are copied into entries of one of
// the 19 draw layers, to be drawn by the layer walk later in the frame.

#include "game/draw/draw_item.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::draw {

// Queues a copy of item on the layer of its +156 (integer part), kind 0,
// and copies of up to three chained items behind it, kind 3, linked to each
// other. Nothing is queued for alpha 0 on the base target, or for a layer
// outside 0..18 or NaN (logged). When the pool runs out, a first item not
// queued drops its chain and a chained copy not queued ends the chain at
// the last copy that was.
void SubmitDrawItem(GuestPtr<DrawItem> item);

// Sets item's layer to the integer part of layer, held to 0..18, and submits.
void SubmitDrawItemOnLayer(GuestPtr<DrawItem> item, float layer);

// Fills item's source rectangle from a packed image id and marks it set;
// leaves the item as it is for bank 13 and above, a bank that is not loaded,
// an index past the bank's counts or an empty texture slot.
void ResolveDrawItemSource(GuestPtr<DrawItem> item, uint32_t id);

}  // namespace korvend::draw
