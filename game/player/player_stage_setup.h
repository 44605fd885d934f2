#pragma once
// A record's start-of-stage condition: start position and velocity, cleared
// vectors and angles, identity world matrix, initial gauge, fresh scene
// objects for the part slots, a cleared score block and a new light entry.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void ResetPlayerForStage(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
