#pragma once
// The roll: the gesture on the horizontal steering that starts it (push,
// hold, release, push the other way within a window) and the manoeuvre that
// carries the player once round a circle.

#include "game/player/player_records.h"

namespace korvend::player {

void DetectPlayerRoll(RecordPtr record);
void UpdatePlayerSpinMode(RecordPtr record);

}  // namespace korvend::player
