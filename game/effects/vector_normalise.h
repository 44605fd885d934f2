#pragma once
// The three-float vectors of the vertex writers and the normalisation they
// share: v / |v| plus the image's normalisation addend, one multiply-add per
// component. A zero-length vector (or one whose length does not stay finite)
// normalises to the zero vector, so no vertex is ever NaN.

#include "game/effects/image_constants_effects_batch.h"
#include "generated/default/be.h"

#include <cmath>

namespace korvend::effects {

struct Vec3 {
  float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(float s, Vec3 v) { return {s * v.x, s * v.y, s * v.z}; }

// The same with the addend read once by the caller.
[[gnu::always_inline]] inline Vec3 Normalise(Vec3 v, Vec3 addend) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 0.0f) || !std::isfinite(length)) return {0.0f, 0.0f, 0.0f};
  const float r = 1.0f / length;
  return {std::fma(v.x, r, addend.x), std::fma(v.y, r, addend.y), std::fma(v.z, r, addend.z)};
}

inline Vec3 NormaliseAddend() {
  const auto& k = kNormaliseAddend.value();
  return {k[0], k[1], k[2]};
}

[[gnu::always_inline]] inline Vec3 Normalise(Vec3 v) { return Normalise(v, NormaliseAddend()); }

inline Vec3 LoadVec3(const be_f32* p) { return {p[0], p[1], p[2]}; }
inline void StoreVec3(be_f32* p, Vec3 v) {
  p[0] = v.x;
  p[1] = v.y;
  p[2] = v.z;
}

}  // namespace korvend::effects
