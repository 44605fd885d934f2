#pragma once
// Distances between points, linear interpolation and the move of a centred,
// y-up position to screen coordinates. Vector arguments are guest addresses of three floats, read as
// given.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::math {

// sqrt(dz² + (dx² + dy²)) with d = a - b.
float Vec3Distance(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
float Vec3DistanceSquared(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
// out = (b - a) t + a per component, x first, the difference rounded and the
// multiply-add fused; out may be a or b.
void Vec3Lerp(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, float t);
// dst = (width / 2 + x, height / 2 - y, z); returns dst. src may be dst.
GuestPtr<be_f32> CentredToScreen(GuestPtr<be_f32> src, GuestPtr<be_f32> dst);

}  // namespace korvend::math
