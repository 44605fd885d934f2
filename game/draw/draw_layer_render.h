#pragma once
// The layer walk: every entry of the 19 draw layers that belongs to the
// requested pass, drawn by its kind into the base target or one of the two
// auxiliary draw targets. Leaving the base target has the screen captured
// first; coming back has the capture drawn back, so what was on the base
// target before an off-screen run is there again after it.

#include "game/draw/draw_layer_pool.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::draw {

// Pass 0 draws the entries without kDrawPassOne, pass 1 those with it, any
// other value every entry. The layers are left as they are.
void RenderDrawLayers(uint32_t pass);

// The auxiliary target of selector n, n clamped to 1..2.
uint32_t GetAuxDrawTarget(int32_t n);

// The draw layers' destructor: puts the layer class back into the record
// and, with bit 0 of flags, frees the record. Returns the record.
uint32_t DestroyDrawLayer(GuestPtr<DrawLayer> layer, uint32_t flags);

}  // namespace korvend::draw
