/*
 * Works out pitch and yaw, the angle between two vectors and wrapped angle differences. The
 * direction functions all end in ValuesToAnglesWith, which gets a fresh snapshot of the constants
 * on each call. Guest vectors are loaded into host floats before anything is stored, so v and out
 * may overlap.
 */
#include "game/math/angles.h"

#include "game/math/angle_steps.h"
#include "game/math/image_constants_math.h"
#include "platform/crt/math_functions.h"

#include <cmath>
#include <limits>

namespace korvend::math {
namespace {

// Double to int32 as the console converts: toward zero, saturating, NaN to
// the smallest value.
int32_t TruncateToInt32(double value) {
  constexpr double kLimit = 2147483648.0;
  // -2^31 fits an int32 and goes through the cast, while +2^31 does not and saturates; casting an
  // out-of-range double would be undefined.
  if (std::isnan(value) || value < -kLimit) return std::numeric_limits<int32_t>::min();
  if (value >= kLimit) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

const be_f32* Read(GuestPtr<be_f32> p) { return GuestRecord<const be_f32>(p.address()); }

// z² + (x² + y²), the first product rounded and each sum fused on.
float LengthSquared(const be_f32* v) {
  return std::fma(float(v[2]), float(v[2]), std::fma(float(v[0]), float(v[0]), float(v[1]) * float(v[1])));
}

}  // namespace

float Atan2Angle(float y, float x) { return Atan2AngleWith(y, x, ReadAngleConstants()); }

int32_t VectorValuesToAngles(float x, float y, float z, float (&out)[2]) {
  return ValuesToAnglesWith(x, y, z, out, ReadAngleConstants());
}

int32_t VectorToAngles(GuestPtr<be_f32> v, GuestPtr<be_f32> out) {
  const be_f32* in = Read(v);
  float values[2];
  if (VectorValuesToAngles(in[0], in[1], in[2], values) == 0) return 0;
  be_f32* angles = GuestRecord<be_f32>(out.address());
  angles[0] = values[0];
  angles[1] = values[1];
  return 1;
}

int32_t VectorToAnglesChecked(GuestPtr<be_f32> v, GuestPtr<be_f32> out) {
  if (!out) return 0;
  return VectorToAngles(v, out);
}

float AngleBetweenVectors(GuestPtr<be_f32> a, GuestPtr<be_f32> b) {
  const be_f32* p = Read(a);
  const be_f32* q = Read(b);
  const float length = std::sqrt(LengthSquared(p)) * std::sqrt(LengthSquared(q));
  if (std::fabs(length) < kEpsilon.value()) return kZero.value();
  const float dot = std::fma(float(p[0]), float(q[0]), std::fma(float(p[1]), float(q[1]), float(p[2]) * float(q[2])));
  float c = dot / length;
  // Rounding can carry the quotient of parallel vectors just past 1, where acos has no result. The
  // negated second test also sends a NaN quotient to 1, giving angle 0.
  if (c < kLowerCosineBound.value()) {
    c = kLowerCosineBound.value();
  } else if (!(c < kOne.value())) {
    c = kOne.value();
  }
  return static_cast<float>(crt::acos(c));
}

float WrapAngle(float angle) {
  const float turn = kTurn.value();
  if (std::fabs(angle) > kLargeAngleThreshold.value()) {
    // The factor is negative, so the fused add below removes turns: 30 gives -4.77, truncated to
    // -4, and leaves about 4.87, which is still above a half turn.
    const int32_t turns = TruncateToInt32(static_cast<double>(angle) * kTurnCountFactor.value());
    return std::fma(static_cast<float>(turns), turn, angle);
  }
  // Bounded: below the threshold only a few turns are ever stepped.
  while (angle < kLowerAngleBound.value()) angle = angle + turn;
  while (angle > kHalfTurn.value()) angle = angle - turn;
  return angle;
}

// From 3 to -3 the raw difference is -6, which wraps to about 0.283, the short way round.
float AngleDelta(float from, float to) { return WrapAngle(WrapAngle(to) - WrapAngle(from)); }

}  // namespace korvend::math
