#pragma once
// The single-precision maths functions of the C run-time that the game calls.

#include <cmath>

namespace korvend::crt {

inline float sinf(float x) { return std::sin(x); }
inline float cosf(float x) { return std::cos(x); }
inline float sqrtf(float x) { return std::sqrt(x); }
inline float atan2f(float y, float x) { return std::atan2(y, x); }
inline float powf(float base, float exponent) { return std::pow(base, exponent); }
inline float fmodf(float x, float y) { return std::fmod(x, y); }
inline float floorf(float x) { return std::floor(x); }
inline float ceilf(float x) { return std::ceil(x); }
inline float fabsf(float x) { return std::fabs(x); }

}  // namespace korvend::crt
