#pragma once
// The current view's vectors: each call answers the live field's guest
// address and copies its three floats into `out` when `out` is not null.
// Without a current view (only before the view manager's init) they answer
// 0 and copy nothing.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::views {

GuestPtr<be_f32> GetViewPosition(GuestPtr<be_f32> out);
// Pitch, yaw and roll.
GuestPtr<be_f32> GetViewAngles(GuestPtr<be_f32> out);
// The viewing direction in world space.
GuestPtr<be_f32> GetViewAxis(GuestPtr<be_f32> out);

}  // namespace korvend::views
