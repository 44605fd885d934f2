#pragma once
// The series behind ComputeSinCos, inline so that a hot routine built with
// the fused multiply-add instructions (fma_clones.h) evaluates it in its own
// body; ComputeSinCos is SinCosOfAngle and nothing else.

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace korvend::math {

struct SinCosValues {
  float sin;
  float cos;
};

namespace sin_cos_series {

struct Lanes {
  float v[4];
};

// The series' constants in host order, converted from their image values once.
struct SeriesConstants {
  float one;
  float half_turn;
  float turn;
  float inverse_turn;
  float coefficients[24];  // sine vectors 0..2, then cosine 3..5, four lanes each
};

inline const SeriesConstants& Series() {
  static const SeriesConstants series = [] {
    SeriesConstants s{kOne.value(), kSeriesHalfTurn.value(), kSeriesTurn.value(), kSeriesInverseTurn.value(), {}};
    for (int i = 0; i < 24; ++i) s.coefficients[i] = kSinCosCoefficients.value()[i];
    return s;
  }();
  return series;
}

[[gnu::always_inline]] inline Lanes Multiply(const Lanes& a, const Lanes& b) {
  return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}

[[gnu::always_inline]] inline Lanes Multiply(const Lanes& a, float b) { return Multiply(a, Lanes{{b, b, b, b}}); }

// The lane products with coefficient vector `index` rounded one by one, then
// summed in pairs: (2 + 3) + (0 + 1).
[[gnu::always_inline]] inline float Dot(const Lanes& powers, const SeriesConstants& series, int index) {
  const float* c = &series.coefficients[4 * index];
  Lanes p = Multiply(powers, Lanes{{c[0], c[1], c[2], c[3]}});
  return (p.v[2] + p.v[3]) + (p.v[0] + p.v[1]);
}

// The angle moved into [-H, H), H the half turn.
[[gnu::always_inline]] inline float ReduceAngle(float angle, const SeriesConstants& series) {
  const float half_turn = series.half_turn;
  float a = angle + half_turn;
  float r = std::fabs(a);
  float turns = static_cast<float>(core::TruncateSaturating<int64_t>(r * series.inverse_turn));
  float t = -std::fma(turns, series.turn, -r) - half_turn;
  return a >= 0.0f ? t : -t;
}

}  // namespace sin_cos_series

[[gnu::always_inline]] inline SinCosValues EvaluateSinCos(float angle) {
  using namespace sin_cos_series;
  const SeriesConstants& series = Series();
  const float x = ReduceAngle(angle, series);
  const float x2 = x * x;
  const float x3 = x * x2;
  const Lanes v{{series.one, x, x2, x3}};
  const Lanes even = Multiply(v, v);       // x^0, x^2, x^4, x^6
  const Lanes odd = Multiply(even, x);     // x^1, x^3, x^5, x^7
  const float x8 = x2 * even.v[3];
  const Lanes even8 = Multiply(even, x8);  // x^8 .. x^14
  const Lanes odd8 = Multiply(odd, x8);    // x^9 .. x^15
  const Lanes even16 = Multiply(even8, x8);
  const Lanes odd16 = Multiply(odd8, x8);

  const float c0 = Dot(even, series, 3);
  const float c1 = Dot(even8, series, 4);
  const float c2 = Dot(even16, series, 5);
  const float s0 = Dot(odd, series, 0);
  const float s1 = Dot(odd8, series, 1);
  const float s2 = Dot(odd16, series, 2);
  return {(s1 + s2) + s0, (c2 + c1) + c0};
}

// The series is a function of the angle's bits alone, and a frame gives
// the same few angles (zero above all) again and again: the values of each
// thread's recent angles are kept, one per slot of a hash of the bits.
struct RememberedSinCos {
  uint32_t bits;
  bool held;
  SinCosValues values;
};
constexpr uint32_t kRememberedAngles = 64;  // the hash below yields 6 bits

[[gnu::always_inline]] inline SinCosValues SinCosOfAngle(float angle) {
  static thread_local RememberedSinCos remembered[kRememberedAngles];
  const uint32_t bits = std::bit_cast<uint32_t>(angle);
  RememberedSinCos& slot = remembered[(bits * 0x9E3779B1u) >> 26];
  if (slot.held && slot.bits == bits) return slot.values;
  slot = {bits, true, EvaluateSinCos(angle)};
  return slot.values;
}

}  // namespace korvend::math
