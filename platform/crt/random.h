#pragma once
// The C run-time's pseudo-random numbers: one linear congruential generator
// per thread (state = state * 214013 + 2531011, result = bits 16..30 of the
// new state), each thread starting from seed 1. Inline: effect updates draw
// thousands a frame.

#include <cstdint>

namespace korvend::crt {

constexpr int32_t kRandMax = 0x7FFF;

// This thread's generator state.
extern thread_local constinit uint32_t t_rand_state;

// One step of the generator, and the draw a state gives.
inline uint32_t AdvanceRandState(uint32_t state) { return state * 214013u + 2531011u; }
inline int32_t RandOfState(uint32_t state) { return static_cast<int32_t>((state >> 16) & kRandMax); }

inline int32_t rand() {
  t_rand_state = AdvanceRandState(t_rand_state);
  return RandOfState(t_rand_state);
}

inline void srand(uint32_t seed) { t_rand_state = seed; }

}  // namespace korvend::crt
