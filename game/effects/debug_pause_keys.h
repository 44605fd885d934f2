#pragma once
// The pause keys' fold of the player module's pause events.
//
// Built only as far as the player's pad task needs: the key reading and the
// fold come with the effect manager's module, so a call is only counted.

#include <cstdint>

namespace korvend::effects {

void UpdateDebugPauseKeys();
uint32_t DebugPauseKeysCalls();

}  // namespace korvend::effects
