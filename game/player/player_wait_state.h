#pragma once
// Player state 6, the wait after a knock-down with no energy and no life
// left: the craft is carried along the course (or lifted toward the floor
// height when the course has no point for it), refilled in game-flag-30
// play, and sent back into play as soon as its meter is positive.

#include "game/player/player_records.h"

namespace korvend::player {

void UpdatePlayerWaitState(RecordPtr record);

}  // namespace korvend::player
