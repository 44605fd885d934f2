#pragma once
// Random integers, floats and signs drawn from the C run-time's per-thread
// rand(), so each thread draws its own sequence.

#include <cstdint>

namespace korvend::math {

// 0..32767.
int32_t RandomInt();
// rand() x the unit random scale: [0, 1).
float RandomUnitFloat();
// -1 for an even draw, +1 for an odd one.
int32_t RandomSign();
// lo..hi, both included, in either order; lo == hi draws nothing.
int32_t RandomIntRange(int32_t lo, int32_t hi);
// From a toward b; a when they lie within the epsilon (nothing drawn).
float RandomFloatRange(float a, float b);

}  // namespace korvend::math
