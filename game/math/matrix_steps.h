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

template <typename F>
[[gnu::always_inline]] inline void RotateX(F* m, float s, float c) {
  for (int r = 0; r < 4; ++r) {
    float a = m[4 * r + 1], b = m[4 * r + 2];
    float bs = b * s, as = a * s;
    m[4 * r + 1] = std::fma(a, c, bs);
    m[4 * r + 2] = std::fma(b, c, -as);
  }
}

template <typename F>
[[gnu::always_inline]] inline void RotateY(F* m, float s, float c) {
  for (int r = 0; r < 4; ++r) {
    float a = m[4 * r + 0], b = m[4 * r + 2];
    float bs = b * s, as = a * s;
    m[4 * r + 0] = std::fma(a, c, -bs);
    m[4 * r + 2] = std::fma(b, c, as);
  }
}

template <typename F>
[[gnu::always_inline]] inline void RotateZ(F* m, float s, float c) {
  for (int r = 0; r < 4; ++r) {
    float a = m[4 * r + 0], b = m[4 * r + 1];
    float bs = b * s, as = a * s;
    m[4 * r + 0] = std::fma(a, c, bs);
    m[4 * r + 1] = std::fma(b, c, -as);
  }
}

template <typename F>
[[gnu::always_inline]] inline void Translate(F* m, float x, float y, float z) {
  float d0 = std::fma(float(m[0]), x, Dot2(m[2], z, m[1], y));
  m[3] = m[3] + d0;
  for (int r = 1; r < 4; ++r) {
    const F* row = m + 4 * r;
    float d = std::fma(float(row[2]), z, Dot2(row[1], y, row[0], x));
    m[4 * r + 3] = m[4 * r + 3] + d;
  }
}

}  // namespace korvend::math::matrix_steps
