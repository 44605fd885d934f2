#pragma once
// Pitch and yaw of a direction for the oriented writers: the same
// operations as math::Atan2Angle and math::VectorValuesToAngles, inline and
// on the atan of oriented_atan.h, with the constants read once.

#include "game/effects/oriented_atan.h"
#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::effects {

struct AngleConstants {
  float zero;
  float epsilon;
  double half_turn;
  double quarter_turn;
};

inline AngleConstants ReadAngleConstants() {
  return {math::kZero.value(), math::kEpsilon.value(), math::kHalfTurn.value(), math::kQuarterTurn.value()};
}

[[gnu::always_inline]] inline float OrientedAtan2Angle(float y, float x, const AngleConstants& k) {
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

// out[0] = pitch, out[1] = yaw; both zero when every component lies within
// the epsilon of 0.
[[gnu::always_inline]] inline void OrientedAngles(float x, float y, float z, float (&out)[2],
                                                  const AngleConstants& k) {
  out[0] = k.zero;
  out[1] = k.zero;
  if (std::fabs(x) < k.epsilon && std::fabs(y) < k.epsilon && std::fabs(z) < k.epsilon) return;
  const float h = std::sqrt(std::fma(z, z, x * x));
  out[0] = OrientedAtan2Angle(y, h, k);
  out[1] = OrientedAtan2Angle(-x, -z, k);
}

}  // namespace korvend::effects
