#pragma once
// The steps of Atan2Angle and VectorValuesToAngles (angles.h), inline, with
// the constants read once by the caller, for writers that turn many
// directions a call.

#include "game/math/float_atan.h"
#include "game/math/image_constants_math.h"

#include <cmath>
#include <cstdint>

namespace korvend::math {

struct AngleConstants {
  float zero;
  float epsilon;
  double half_turn;
  double quarter_turn;
};

inline AngleConstants ReadAngleConstants() {
  return {kZero.value(), kEpsilon.value(), kHalfTurn.value(), kQuarterTurn.value()};
}

[[gnu::always_inline]] inline float Atan2AngleWith(float y, float x, const AngleConstants& k) {
  const float ay = std::fabs(y);
  if (!(ay > x)) {
    if (x == 0.0f) return k.zero;
    return AtanOfFloat(y / x);
  }
  if (x < -ay) {
    const float r = static_cast<float>(k.half_turn + AtanOfFloat(ay / x));
    return y > 0.0f ? r : -r;
  }
  const float r = static_cast<float>(k.quarter_turn - AtanOfFloat(x / ay));
  return y < 0.0f ? -r : r;
}

// out[0] = pitch, out[1] = yaw; 0 and out untouched when every component
// lies within the epsilon of 0.
[[gnu::always_inline]] inline int32_t ValuesToAnglesWith(float x, float y, float z, float (&out)[2],
                                                         const AngleConstants& k) {
  if (std::fabs(x) < k.epsilon && std::fabs(y) < k.epsilon && std::fabs(z) < k.epsilon) return 0;
  const float h = std::sqrt(std::fma(z, z, x * x));
  out[0] = Atan2AngleWith(y, h, k);
  out[1] = Atan2AngleWith(-x, -z, k);
  return 1;
}

}  // namespace korvend::math
