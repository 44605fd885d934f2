#pragma once
// What the group families share in their motion: three-float vectors read
// from and written to big-endian fields, normalising with the image's
// direction bias, turning by the rows of a view matrix, and the whole clock
// units their actions wait for.

#include "generated/default/be.h"

#include <array>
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
// vector stays zero before the bias is added.
Vec3f NormaliseBiased(const Vec3f& v);
// (M0 x + M1 y + M2 z, M4 x + M5 y + M6 z, M8 x + M9 y + M10 z) of a
// row-major 4x4 matrix.
Vec3f RotateByRows(const be_f32* m, const Vec3f& v);

// The float toward zero as 64 bits, saturating, a NaN the lowest value.
int64_t TruncateClock(float t);
// Whether the clock crossed a whole unit: the truncations compared in their
// low 32 bits.
bool CrossedUnit(float t, float previous);
// The float toward zero as 32 bits, saturating, a NaN the lowest value.
int32_t TruncateUnit(float t);

}  // namespace korvend::camera
