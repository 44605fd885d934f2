#pragma once
// What the group families share in their motion: three-float vectors read
// from and written to big-endian fields, normalising with the image's
// direction bias, turning by the rows of a view matrix, and the whole clock
// units their actions wait for.

#include "game/camera/effects/image_constants_bursts.h"
#include "generated/default/be.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace korvend::camera {

using Vec3f = std::array<float, 3>;

inline Vec3f Read3(const be_f32* v) { return {v[0], v[1], v[2]}; }
inline void Write3(be_f32* out, const Vec3f& v) {
  for (int a = 0; a < 3; ++a) out[a] = v[a];
}
inline Vec3f Add(const Vec3f& a, const Vec3f& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3f Scale(const Vec3f& v, float s) { return {v[0] * s, v[1] * s, v[2] * s}; }

// v / |v| plus the first three components of the direction bias; a zero
// vector stays zero before the bias is added. Inline, as the next: the
// families' throws run them for every piece.
inline Vec3f NormaliseBiased(const Vec3f& v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const Vec3f unit = length != 0.0f ? Scale(v, 1.0f / length) : Vec3f{0.0f, 0.0f, 0.0f};
  const auto& bias = *SparkDirectionBias;
  return {unit[0] + bias[0], unit[1] + bias[1], unit[2] + bias[2]};
}
// (M0 x + M1 y + M2 z, M4 x + M5 y + M6 z, M8 x + M9 y + M10 z) of a
// row-major 4x4 matrix.
inline Vec3f RotateByRows(const be_f32* m, const Vec3f& v) {
  return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[4] * v[0] + m[5] * v[1] + m[6] * v[2],
          m[8] * v[0] + m[9] * v[1] + m[10] * v[2]};
}

// The float toward zero as 64 bits, saturating, a NaN the lowest value.
int64_t TruncateClock(float t);
// Whether the clock crossed a whole unit: the truncations compared in their
// low 32 bits.
bool CrossedUnit(float t, float previous);
// The float toward zero as 32 bits, saturating, a NaN the lowest value.
int32_t TruncateUnit(float t);

}  // namespace korvend::camera
