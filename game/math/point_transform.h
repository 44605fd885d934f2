#pragma once
// The point transform of MatrixTransformPointAlt on host values, for callers
// that transform many points by one matrix: its three rows are read once.

#include "generated/default/be.h"

#include <cmath>

namespace korvend::math {

// Rows 0..2 of a row-major 4x4 matrix.
struct MatrixRows {
  float m[12];
};

inline MatrixRows ReadMatrixRows(const be_f32* m) {
  MatrixRows rows;
  for (int i = 0; i < 12; ++i) rows.m[i] = m[i].get();
  return rows;
}

// a u, then fused + b v, then fused + c w.
[[gnu::always_inline]] inline float Sum3(float a, float u, float b, float v, float c, float w) {
  return std::fma(c, w, std::fma(b, v, a * u));
}

// rows x (x, y, z, 1), summed m1 y, m2 z, m0 x; m4 x, m6 z, m5 y; m8 x,
// m10 z, m9 y; the translation added last.
[[gnu::always_inline]] inline void TransformPointAlt(const MatrixRows& rows, const float in[3], float out[3]) {
  const float* m = rows.m;
  const float x = in[0], y = in[1], z = in[2];
  out[2] = Sum3(m[8], x, m[10], z, m[9], y) + m[11];
  out[1] = Sum3(m[4], x, m[6], z, m[5], y) + m[7];
  out[0] = Sum3(m[1], y, m[2], z, m[0], x) + m[3];
}

}  // namespace korvend::math
