#pragma once
// The end of a player's play: when the lives run out the player is out and,
// by the game state and the front end, the game overlay takes the stage's
// results and the game moves on to its next step.

#include "game/player/player_records.h"

namespace korvend::player {

// 0x821FA7B0: after the main player's record update, every frame.
void PushPlayerOverlayValues(RecordPtr record);

}  // namespace korvend::player
