#pragma once
// Random integers, floats and signs drawn from the C run-time's per-thread
// rand(), so each thread draws its own sequence. The single draws are inline:
// effect updates make thousands a frame.

#include "game/math/image_constants_math.h"
#include "platform/crt/random.h"

#include <cmath>
#include <cstdint>

namespace korvend::math {

// 0..32767.
inline int32_t RandomInt() { return crt::rand(); }
// rand() x the unit random scale: [0, 1).
inline float RandomUnitFloat() { return static_cast<float>(crt::rand()) * kUnitRandomScale.value(); }
// -1 for an even draw, +1 for an odd one.
inline int32_t RandomSign() { return (crt::rand() & 1) ? 1 : -1; }
// lo..hi, both included, in either order; lo == hi draws nothing.
int32_t RandomIntRange(int32_t lo, int32_t hi);
// a + (b - a) x draw x unit, fused; a when they lie within the epsilon
// (nothing drawn).
template <typename Draw>
inline float FloatBetween(float a, float b, float epsilon, float unit, Draw draw) {
  const float d = b - a;
  if (std::fabs(d) < epsilon) return a;
  return std::fma(d * static_cast<float>(draw()), unit, a);
}

// From a toward b; a when they lie within the epsilon (nothing drawn).
inline float RandomFloatRange(float a, float b) {
  return FloatBetween(a, b, kEpsilon.value(), kUnitRandomScale.value(), crt::rand);
}

// The same draws made in a row by a loop, with the thread's generator state
// and the scales held in locals and the state stored back at the end, so
// that the loop's own stores never make them reload. Nothing else may draw
// on this thread while one lives.
class RandomRun {
 public:
  RandomRun() = default;
  RandomRun(const RandomRun&) = delete;
  RandomRun& operator=(const RandomRun&) = delete;
  ~RandomRun() { crt::t_rand_state = state_; }

  float UnitFloat() { return static_cast<float>(Next()) * unit_; }
  float FloatRange(float a, float b) {
    return FloatBetween(a, b, epsilon_, unit_, [this] { return Next(); });
  }

 private:
  int32_t Next() {
    state_ = crt::AdvanceRandState(state_);
    return crt::RandOfState(state_);
  }

  uint32_t state_ = crt::t_rand_state;
  const float epsilon_ = kEpsilon.value();
  const float unit_ = kUnitRandomScale.value();
};

}  // namespace korvend::math
