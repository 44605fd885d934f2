#include "game/camera/effects/group_vectors.h"

#include "game/camera/effects/image_constants_bursts.h"

#include <cmath>
#include <limits>

namespace korvend::camera {

Vec3f NormaliseBiased(const Vec3f& v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const Vec3f unit = length != 0.0f ? Scale(v, 1.0f / length) : Vec3f{0.0f, 0.0f, 0.0f};
  const auto& bias = *SparkDirectionBias;
  return {unit[0] + bias[0], unit[1] + bias[1], unit[2] + bias[2]};
}

Vec3f RotateByRows(const be_f32* m, const Vec3f& v) {
  return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[4] * v[0] + m[5] * v[1] + m[6] * v[2],
          m[8] * v[0] + m[9] * v[1] + m[10] * v[2]};
}

namespace {

template <typename T>
T Truncate(float t) {
  if (std::isnan(t)) return std::numeric_limits<T>::min();
  const double d = std::trunc(static_cast<double>(t));
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(d);
}

}  // namespace

int64_t TruncateClock(float t) { return Truncate<int64_t>(t); }

bool CrossedUnit(float t, float previous) {
  return static_cast<uint32_t>(TruncateClock(t)) != static_cast<uint32_t>(TruncateClock(previous));
}

int32_t TruncateUnit(float t) { return Truncate<int32_t>(t); }

}  // namespace korvend::camera
