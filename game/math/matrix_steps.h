#pragma once
// The builders' rotation and translation steps as inline templates over the
// element type: be_f32 for a matrix in guest memory, float for a host copy.
// The same products, fusions and order either way (matrix_builders.h says
// which step fuses), so a host copy gives the guest matrix's bits. Inline so
// that a routine built with the fused multiply-add instructions
// (fma_clones.h) runs them in its own body.

#include <cmath>

namespace korvend::math::matrix_steps {

// first * u, then fused + second * v: the first product rounds alone.
[[gnu::always_inline]] inline float Dot2(float first, float u, float second, float v) {
  return std::fma(second, v, first * u);
}

// One row's part of each step, on the row's elements: the whole-matrix
// steps below run these row by row, and so can a routine that keeps a row in
// registers through several steps.

// Rotation about X or Z: (a, b) is (column 1, column 2) or (column 0, column 1).
[[gnu::always_inline]] inline void RotateRowXZ(float& a, float& b, float s, float c) {
  const float bs = b * s, as = a * s;
  a = std::fma(a, c, bs);
  b = std::fma(b, c, -as);
}

// Rotation about Y: (a, b) is (column 0, column 2).
[[gnu::always_inline]] inline void RotateRowY(float& a, float& b, float s, float c) {
  const float bs = b * s, as = a * s;
  a = std::fma(a, c, -bs);
  b = std::fma(b, c, as);
}

// What row r adds to its column 3: row 0 sums z, y, x; rows 1 to 3 y, x, z.
[[gnu::always_inline]] inline float TranslateRowSum(int r, float c0, float c1, float c2, float x, float y, float z) {
  return r == 0 ? std::fma(c0, x, Dot2(c2, z, c1, y)) : std::fma(c2, z, Dot2(c1, y, c0, x));
}

// A rotation step on columns A and B of every row, by the row step `Row`.
template <int A, int B, void (*Row)(float&, float&, float, float), typename F>
[[gnu::always_inline]] inline void RotateColumns(F* m, float s, float c) {
  for (int r = 0; r < 4; ++r) {
    float a = m[4 * r + A], b = m[4 * r + B];
    Row(a, b, s, c);
    m[4 * r + A] = a;
    m[4 * r + B] = b;
  }
}

template <typename F>
[[gnu::always_inline]] inline void RotateX(F* m, float s, float c) {
  RotateColumns<1, 2, RotateRowXZ>(m, s, c);
}

template <typename F>
[[gnu::always_inline]] inline void RotateY(F* m, float s, float c) {
  RotateColumns<0, 2, RotateRowY>(m, s, c);
}

template <typename F>
[[gnu::always_inline]] inline void RotateZ(F* m, float s, float c) {
  RotateColumns<0, 1, RotateRowXZ>(m, s, c);
}

template <typename F>
[[gnu::always_inline]] inline void Translate(F* m, float x, float y, float z) {
  for (int r = 0; r < 4; ++r) {
    const F* row = m + 4 * r;
    const float d = TranslateRowSum(r, row[0], row[1], row[2], x, y, z);
    m[4 * r + 3] = m[4 * r + 3] + d;
  }
}

// element * factor; when both are NaN the product is the element's (quieted),
// whichever operand order the compiler picks for the multiply.
[[gnu::always_inline]] inline float ScaleElement(float element, float factor) {
  return element * (element != element ? element : factor);
}

// Columns 0..2 of rows 0..2 times x, y, z; row 3 and column 3 are kept.
template <typename F>
[[gnu::always_inline]] inline void Scale(F* m, float x, float y, float z) {
  for (int r = 0; r < 3; ++r) {
    m[4 * r + 0] = ScaleElement(m[4 * r + 0], x);
    m[4 * r + 1] = ScaleElement(m[4 * r + 1], y);
    m[4 * r + 2] = ScaleElement(m[4 * r + 2], z);
  }
}

// The direction (x, y, z) turned by the upper 3x3: each row's sum a fused
// chain, z and y summing y, x, z and x summing z, y, x.
template <typename F>
[[gnu::always_inline]] inline void TransformVector(const F* m, float x, float y, float z, float (&out)[3]) {
  const float m0 = m[0], m1 = m[1], m2 = m[2], m4 = m[4], m5 = m[5], m6 = m[6], m8 = m[8], m9 = m[9], m10 = m[10];
  out[2] = std::fma(m10, z, std::fma(m8, x, m9 * y));
  out[1] = std::fma(m6, z, std::fma(m4, x, m5 * y));
  out[0] = std::fma(m0, x, std::fma(m1, y, m2 * z));
}

}  // namespace korvend::math::matrix_steps
