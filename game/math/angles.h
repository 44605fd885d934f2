#pragma once
// Angles in radians, single precision, built on the C run-time's atan and
// acos: the angle of a point, pitch and yaw of a direction, the angle between
// two vectors, wrapping into the principal range and signed differences.
// Vector arguments are guest addresses of three floats, read as given.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::math {

// The angle of the point (x, y); the neutral offset at the origin.
float Atan2Angle(float y, float x);
// out[0] = pitch, out[1] = yaw (growing toward -x; -z is yaw 0). 0 and out
// untouched when every component of v lies within the epsilon of 0.
int32_t VectorToAngles(GuestPtr<be_f32> v, GuestPtr<be_f32> out);
// The same on a vector's values, into host floats.
int32_t VectorValuesToAngles(float x, float y, float z, float (&out)[2]);
// The same, but 0 at once for a null out.
int32_t VectorToAnglesChecked(GuestPtr<be_f32> v, GuestPtr<be_f32> out);
// 0..half turn; the neutral offset when either vector is near zero.
float AngleBetweenVectors(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
// Into [lower bound, half turn]; beyond the large-angle threshold only whole
// turns are removed, which may leave the result outside that range.
float WrapAngle(float angle);
// to - from, each wrapped, and the difference wrapped.
float AngleDelta(float from, float to);

}  // namespace korvend::math
