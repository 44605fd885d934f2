#pragma once
// The hit timers of a record, counted down once per frame after the hit
// step: the stagger's blinking, the hit feedback and its hold, the end of
// the hit mode and the fading of the hit-direction indicator.

#include "game/player/player_records.h"

namespace korvend::player {

void UpdatePlayerTimers(RecordPtr record);

}  // namespace korvend::player
