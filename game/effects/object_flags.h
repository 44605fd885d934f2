#pragma once
// Whether an effect object has finished.
//
// Built only as far as the player effects need: the flag is bit 0x20000000
// of the stand-in object's first word, which tests set.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kObjectFinishedFlag = 0x20000000;

// 1 for a null object or one with the finished flag, else 0.
uint32_t IsObjectFlagSet(uint32_t object);

}  // namespace korvend::effects
