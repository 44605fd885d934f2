#pragma once
// Whether an effect object has finished: its owner polls this to learn that
// an effect it started has ended (a missing object counts as ended).

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kObjectFinishedFlag = 0x20000000;

// 1 for a null object or one with the finished flag, else 0.
uint32_t IsObjectFlagSet(uint32_t object);

}  // namespace korvend::effects
