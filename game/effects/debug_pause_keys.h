#pragma once
// The debug pause: key 112 enters or leaves it, key 91 advances the paused
// game by one step. Runs once per update of the player's pad task and steps
// the low six bits of the player module's flag word (bit 0 is the pause that
// the task passes test); the other bits are left as they are.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kPauseToggleKey = 112;
inline constexpr uint32_t kPauseStepKey = 91;

void UpdateDebugPauseKeys();

}  // namespace korvend::effects
