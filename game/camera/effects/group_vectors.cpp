/*
 * Turns float clocks into whole units, and detects a new unit by truncating two clock values and
 * comparing them.
 */
#include "game/camera/effects/group_vectors.h"

#include <cmath>
#include <limits>

namespace korvend::camera {

namespace {

template <typename T>
T Truncate(float t) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(t)) return std::numeric_limits<T>::min();
  const double d = std::trunc(static_cast<double>(t));
  // The 64-bit maximum rounds up to 2^63 as a double, so equality must saturate too.
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(d);
}

}  // namespace

int64_t TruncateClock(float t) { return Truncate<int64_t>(t); }

// 2.9 to 3.1 crosses (2, 3); -0.5 to 0.5 does not, as both truncate to 0.
bool CrossedUnit(float t, float previous) {
  return static_cast<uint32_t>(TruncateClock(t)) != static_cast<uint32_t>(TruncateClock(previous));
}

int32_t TruncateUnit(float t) { return Truncate<int32_t>(t); }

}  // namespace korvend::camera
