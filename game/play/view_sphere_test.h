#pragma once
// The view manager's test of a view-space sphere against the current view.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::play {

// Non-zero when the sphere at `centre` (three view-space floats) with
// `radius` passes the current view's side planes and far distance. There
// are no views to test against yet: the answer is the one last set with
// SetSphereInViewAnswer, 1 at start.
uint32_t IsSphereInViewScaled(GuestPtr<const be_f32> centre, float radius);
void SetSphereInViewAnswer(uint32_t answer);

}  // namespace korvend::play
