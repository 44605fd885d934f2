#pragma once
// Interpolation: linear for four-float values and packed colours, with a
// cosine ease for scalars.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::math {

// out = a + (b - a) t for four floats, t unclamped; a copied bit for bit when
// t lies within the epsilon of 0. Nothing happens when a pointer is null.
void LerpVec4(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, float t);
// The two colours unpacked, interpolated and packed again (a when t lies
// within the epsilon of 0); also stored through out when not null.
uint32_t LerpPackedColor(GuestPtr<be_u32> out, uint32_t a, uint32_t b, float t);
// a to b with zero slope at both ends, t clamped to 0..1 (NaN to 0); a when
// b - a lies within the epsilon of 0.
float CosineInterpolate(float a, float b, float t);

}  // namespace korvend::math
