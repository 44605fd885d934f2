#pragma once
// Distances between points and the move of a centred, y-up position to screen
// coordinates. Vector arguments are guest addresses of three floats, read as
// given.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::math {

// sqrt(dz² + (dx² + dy²)) with d = a - b.
float Vec3Distance(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
float Vec3DistanceSquared(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
// dst = (width / 2 + x, height / 2 - y, z); returns dst. src may be dst.
GuestPtr<be_f32> CentredToScreen(GuestPtr<be_f32> src, GuestPtr<be_f32> dst);

}  // namespace korvend::math
