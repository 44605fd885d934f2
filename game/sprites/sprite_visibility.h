#pragma once
// The view test of a queued sprite's bounding sphere.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

// `placement` holds the sphere's centre x, y, z and radius in model space.
// The centre goes through the current model-view and then the frame's view
// matrix; the radius scales with the model-view. When `out` is not null it
// receives the view-space centre, with the near side of the sphere as z
// while the queue's near-depth byte is set; the byte is cleared by every
// call. 1 when the sphere is in the view.
uint32_t SpriteVisibilityTest(GuestPtr<const be_f32> placement, GuestPtr<be_f32> out);

}  // namespace korvend::sprites
