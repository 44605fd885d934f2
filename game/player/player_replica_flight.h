#pragma once
// The replicated player's flight: the roster's samples of the other
// machine's player dead-reckoned between samples, its offset from the main
// player kept in view, and its placement pushed clear of the main player.

#include "game/player/player_records.h"

namespace korvend::player {

void StepPlayerStateTwoOther(RecordPtr record);

}  // namespace korvend::player
