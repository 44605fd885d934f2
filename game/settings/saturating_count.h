#pragma once
// The counting rules of the play statistics: counters stop at 0xFFFFFFFF,
// and running averages take one fused multiply-add and one division in
// single precision.

#include "generated/default/be.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvend::settings {

constexpr uint32_t kCounterLimit = std::numeric_limits<uint32_t>::max();

inline void SaturatingAdd(be_u32& counter, uint32_t amount) {
  uint32_t old = counter;
  uint32_t sum = old + amount;
  counter = sum < old ? kCounterLimit : sum;
}

inline void SaturatingIncrement(be_u32& counter) { SaturatingAdd(counter, 1); }

// (average x count + value) / new_count.
inline float RunningAverage(float average, uint32_t count, uint32_t value, uint32_t new_count) {
  return std::fma(average, static_cast<float>(count), static_cast<float>(value)) / static_cast<float>(new_count);
}

}  // namespace korvend::settings
