#pragma once
// The C run-time's pseudo-random numbers: one linear congruential generator
// per thread (state = state * 214013 + 2531011, result = bits 16..30 of the
// new state), each thread starting from seed 1.

#include <cstdint>

namespace korvend::crt {

constexpr int32_t kRandMax = 0x7FFF;

int32_t rand();
void srand(uint32_t seed);

}  // namespace korvend::crt
