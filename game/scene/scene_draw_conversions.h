#pragma once
// Float-to-integer conversions of scene-object drawing, done the way the
// console's conversion instructions do them so that no input is undefined on
// the host: truncation toward zero, saturating at the ends of the range, NaN
// to the most negative value.

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvend::scene {

// A 32-bit truncation (locator coordinates, the alpha byte).
inline int32_t TruncateToInt32(double x) {
  if (std::isnan(x) || x < -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(x);
}

// A frame index: the low 32 bits of the 64-bit truncation.
inline int32_t FrameIndexFromDouble(double x) {
  int64_t wide;
  if (std::isnan(x) || x < -9223372036854775808.0) {
    wide = std::numeric_limits<int64_t>::min();
  } else if (x >= 9223372036854775808.0) {
    wide = std::numeric_limits<int64_t>::max();
  } else {
    wide = static_cast<int64_t>(x);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

}  // namespace korvend::scene
