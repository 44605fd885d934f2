#pragma once
// Player state 4, the knock-down: a knock clip on the displayed body, the
// body thrown under gravity until it meets the stage or its time runs out
// with debris and a trail behind it, the impact (effects, cue, vibration
// and a wreck object), the effects dying down, then state 5.

#include "game/player/player_records.h"

namespace korvend::player {

// Sub-states: 0 start, 1 thrown, 2 impact, 3 settle.
inline constexpr int32_t kKnockStart = 0;
inline constexpr int32_t kKnockThrown = 1;
inline constexpr int32_t kKnockImpact = 2;
inline constexpr int32_t kKnockSettle = 3;

// The roster flag set for the whole knock-down.
inline constexpr uint32_t kRosterKnockedDown = 0x800000;

void UpdatePlayerKnockdown(RecordPtr record);

}  // namespace korvend::player
