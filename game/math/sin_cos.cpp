#include "game/math/sin_cos.h"

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"

#include <cmath>
#include <cstdint>

namespace korvend::math {
namespace {

struct Lanes {
  float v[4];
};

Lanes Multiply(const Lanes& a, const Lanes& b) {
  return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}

Lanes Multiply(const Lanes& a, float b) { return Multiply(a, Lanes{{b, b, b, b}}); }

// Lane k of the series' coefficient table, vector `index` (sine 0..2, then
// cosine 3..5).
Lanes Coefficients(int index) {
  const auto& table = kSinCosCoefficients.value();
  return {{table[4 * index], table[4 * index + 1], table[4 * index + 2], table[4 * index + 3]}};
}

// The lane products rounded one by one, then summed in pairs: (2 + 3) + (0 + 1).
float Dot(const Lanes& powers, int coefficients) {
  Lanes p = Multiply(powers, Coefficients(coefficients));
  return (p.v[2] + p.v[3]) + (p.v[0] + p.v[1]);
}

// The angle moved into [-H, H), H the half turn.
float ReduceAngle(float angle) {
  const float half_turn = kSeriesHalfTurn.value();
  float a = angle + half_turn;
  float r = std::fabs(a);
  float turns = static_cast<float>(core::TruncateSaturating<int64_t>(r * kSeriesInverseTurn.value()));
  float t = -std::fma(turns, kSeriesTurn.value(), -r) - half_turn;
  return a >= 0.0f ? t : -t;
}

}  // namespace

void ComputeSinCos(be_f32* sin_out, be_f32* cos_out, float angle) {
  const float x = ReduceAngle(angle);
  const float x2 = x * x;
  const float x3 = x * x2;
  const Lanes v{{kOne.value(), x, x2, x3}};
  const Lanes even = Multiply(v, v);       // x^0, x^2, x^4, x^6
  const Lanes odd = Multiply(even, x);     // x^1, x^3, x^5, x^7
  const float x8 = x2 * even.v[3];
  const Lanes even8 = Multiply(even, x8);  // x^8 .. x^14
  const Lanes odd8 = Multiply(odd, x8);    // x^9 .. x^15
  const Lanes even16 = Multiply(even8, x8);
  const Lanes odd16 = Multiply(odd8, x8);

  const float c0 = Dot(even, 3);
  const float c1 = Dot(even8, 4);
  const float c2 = Dot(even16, 5);
  const float s0 = Dot(odd, 0);
  const float s1 = Dot(odd8, 1);
  const float s2 = Dot(odd16, 2);

  *cos_out = (c2 + c1) + c0;
  *sin_out = (s1 + s2) + s0;
}

}  // namespace korvend::math
