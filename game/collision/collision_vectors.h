#pragma once
// Points of the collision queries on the host: three floats read from and
// written to guest vectors, and the fused forms the sphere queries sum their
// products with (each product after the first added by one multiply-add, in
// x, y, z order).

#include "generated/default/be.h"

#include <cmath>

namespace korvend::collision {

struct V3 {
  float x, y, z;
};

inline V3 Read(const be_f32* p) { return {p[0], p[1], p[2]}; }
inline void Write(be_f32* p, V3 v) {
  p[0] = v.x;
  p[1] = v.y;
  p[2] = v.z;
}
inline V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// a.b as x*x, then + y*y, then + z*z, each addition fused.
[[gnu::always_inline]] inline float FusedDot(V3 a, V3 b) { return std::fma(a.z, b.z, std::fma(a.y, b.y, a.x * b.x)); }
// a x b, each component a product minus a product in one fused step.
[[gnu::always_inline]] inline V3 FusedCross(V3 a, V3 b) {
  return {std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}
// p + s * v per component, fused.
[[gnu::always_inline]] inline V3 FusedStep(V3 p, float s, V3 v) {
  return {std::fma(s, v.x, p.x), std::fma(s, v.y, p.y), std::fma(s, v.z, p.z)};
}

}  // namespace korvend::collision
