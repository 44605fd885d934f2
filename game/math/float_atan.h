#pragma once
// The run-time's double-precision atan of a single-precision argument,
// rounded back to single, for the angles of a direction: on [-1, 1] a
// piecewise polynomial in double gives the same float, and the few results
// too near a rounding midpoint to tell, and every other argument, take the
// run-time's own atan.

#include "platform/crt/math_functions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace korvend::math {

namespace float_atan {

inline constexpr int32_t kPieces = 32;  // [0, 1] in pieces of 1/32
inline constexpr int32_t kDegree = 8;   // Taylor polynomial about each piece's middle

struct Table {
  double coefficients[kPieces][kDegree + 1];  // constant term first
};
extern const Table kTable;

// Below this |x| rounds back to x itself.
inline constexpr float kTiny = 0x1p-12f;
// Double results whose low 29 bits lie this close to the float midpoint
// pattern are handed to the run-time (the polynomial is good to a few units
// of the double's last place).
inline constexpr uint64_t kMidpoint = uint64_t{1} << 28;
inline constexpr uint64_t kMargin = 256;

// atan(a) for 2^-12 <= a <= 1, in double.
[[gnu::always_inline]] inline double Positive(double a) {
  if (a < 1.0 / kPieces) {
    // atan a = a - a^3/3 + a^5/5 - ...; the next term is below 2^-70 a.
    const double s = a * a;
    double p = 1.0 / 13.0;
    p = std::fma(p, s, -1.0 / 11.0);
    p = std::fma(p, s, 1.0 / 9.0);
    p = std::fma(p, s, -1.0 / 7.0);
    p = std::fma(p, s, 1.0 / 5.0);
    p = std::fma(p, s, -1.0 / 3.0);
    return std::fma(a * s, p, a);
  }
  const int32_t piece = std::min(static_cast<int32_t>(a * kPieces), kPieces - 1);
  const double* c = kTable.coefficients[piece];
  const double t = a - (piece + 0.5) / kPieces;  // exact
  double p = c[kDegree];
  for (int32_t k = kDegree - 1; k >= 0; --k) p = std::fma(p, t, c[k]);
  return p;
}

}  // namespace float_atan

[[gnu::always_inline]] inline float AtanOfFloat(float x) {
  using namespace float_atan;
  const float a = std::fabs(x);
  if (!(a <= 1.0f)) return static_cast<float>(crt::atan(x));  // beyond 1, and NaN
  if (a < kTiny) return x;
  const double r = Positive(a);
  const uint64_t low = std::bit_cast<uint64_t>(r) & ((kMidpoint << 1) - 1u);
  const uint64_t off = low > kMidpoint ? low - kMidpoint : kMidpoint - low;
  if (off <= kMargin) return static_cast<float>(crt::atan(x));
  const float f = static_cast<float>(r);
  return x < 0.0f ? -f : f;
}

}  // namespace korvend::math
