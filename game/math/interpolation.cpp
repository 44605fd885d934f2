/*
 * Blends vectors, packed colours and scalars. Vectors and colours share Lerp4, with colours
 * unpacked to floats and repacked around it, while the scalar version shapes t with a cosine
 * first.
 */
#include "game/math/interpolation.h"

#include "game/math/colour_packing.h"
#include "game/math/image_constants_math.h"
#include "platform/crt/math_functions.h"

#include <cmath>

namespace korvend::math {
namespace {

void Lerp4(be_f32* out, const be_f32* a, const be_f32* b, float t) {
  // Copying also keeps an infinite or NaN b out of the result at t = 0, where infinity times zero
  // would give NaN.
  if (std::fabs(t) < kEpsilon.value()) {
    for (int i = 0; i < 4; ++i) out[i] = a[i];
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const float from = a[i];
    out[i] = std::fma(float(b[i]) - from, t, from);
  }
}

}  // namespace

void LerpVec4(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, float t) {
  if (!out || !a || !b) return;
  Lerp4(out.get(), a.get(), b.get(), t);
}

uint32_t LerpPackedColor(GuestPtr<be_u32> out, uint32_t a, uint32_t b, float t) {
  uint32_t result = a;
  if (!(std::fabs(t) < kEpsilon.value())) {
    be_f32 from[4], to[4], mixed[4];
    UnpackColorComponents(a, from);
    UnpackColorComponents(b, to);
    // A t outside 0..1 extrapolates here, and the packing then clamps each component.
    Lerp4(mixed, from, to, t);
    result = PackColorComponents(mixed);
  }
  if (out) *out = result;
  return result;
}

float CosineInterpolate(float a, float b, float t) {
  const float d = b - a;
  if (std::fabs(d) < kEpsilon.value()) return a;
  if (!(t >= kZero.value())) {
    t = kZero.value();
  } else if (!(t < kOne.value())) {
    t = kOne.value();
  }
  const float w = static_cast<float>(crt::cos((t * kEasePhaseFactor.value()) * kEasePhaseScale.value()));
  // With a = 2, b = 6 and t = 0.5, w is about 0 and the result is 4; at t = 1, w is -1 and the
  // full difference is added.
  return std::fma(d * (kOne.value() - w), kCentringFactor.value(), a);
}

}  // namespace korvend::math
