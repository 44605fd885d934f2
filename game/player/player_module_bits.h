#pragma once
// Bits of the player module's flag word.

#include <cstdint>

namespace korvend::player {

inline constexpr uint32_t kModulePaused = 0x1;
inline constexpr uint32_t kModulePauseMode = 0x2;
inline constexpr uint32_t kModuleSingleStep = 0x4;
inline constexpr uint32_t kModuleStepEvent = 0x8;
inline constexpr uint32_t kModulePauseEvent = 0x10;
inline constexpr uint32_t kModuleResumeEvent = 0x20;
inline constexpr uint32_t kModuleRequestsAllowed = 0x80000000;

}  // namespace korvend::player
