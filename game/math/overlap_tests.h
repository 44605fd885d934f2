#pragma once
// Whether two spheres, or a sphere and a capsule, overlap. Squared lengths
// only; no square root.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::math {

struct Sphere {
  be_f32 centre[3];
  be_f32 radius;
};
KORVEND_RECORD_SIZE(Sphere, 16);
KORVEND_FIELD_AT(Sphere, radius, 12);

// All points within the radius of the segment from `first` to `second`.
struct Capsule {
  be_f32 first[3];
  be_f32 radius;
  be_f32 second[3];
};
KORVEND_RECORD_SIZE(Capsule, 28);
KORVEND_FIELD_AT(Capsule, radius, 12);
KORVEND_FIELD_AT(Capsule, second, 16);

// 1 when they overlap or touch (or a coordinate is NaN); 0 for a null record.
int32_t SpheresOverlap(GuestPtr<Sphere> p, GuestPtr<Sphere> q);
// 1 when they overlap; touching does not count; 0 for a null record.
int32_t SphereSegmentOverlap(GuestPtr<Sphere> sphere, GuestPtr<Capsule> capsule);

}  // namespace korvend::math
