#pragma once
// Float to integer as the console converts: truncation toward zero,
// saturating, so that no value gives an undefined result. At or above
// 2^(bits-1) gives the largest value; below -2^(bits-1) and NaN the smallest.

#include <cmath>
#include <concepts>
#include <limits>

namespace korvend::core {

template <std::signed_integral Int>
Int TruncateSaturating(float value) {
  // -min is a power of two, exact as a float; max is not and would round to it.
  constexpr float kLimit = -static_cast<float>(std::numeric_limits<Int>::min());
  if (std::isnan(value) || value < -kLimit) return std::numeric_limits<Int>::min();
  if (value >= kLimit) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace korvend::core
