#pragma once
// Culling of a view-space sphere against the current view: its near and
// far distances and four side planes as the last update left them, and for
// the scaled test a smallest size on screen. Main thread only.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::views {

// 1 when the sphere at `centre` (three view-space floats) with `radius` may
// be visible, 0 when it lies wholly nearer than the near distance, beyond
// the far one or outside a side plane. A NaN never culls; a sphere touching
// a boundary passes. 1 while no view is current.
uint32_t IsSphereInView(GuestPtr<const be_f32> centre, float radius);
// The same, then 0 when the sphere's projected size is below K_minProjSize;
// a centre level with or behind the eye skips the size test.
uint32_t IsSphereInViewScaled(GuestPtr<const be_f32> centre, float radius);

}  // namespace korvend::views
