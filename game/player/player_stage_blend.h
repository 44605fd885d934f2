#pragma once
// The second step of a record's update: while the stage events run a stage
// change, the record's motion parameters and the camera presets blend from
// the current stage's entry toward the next one's, the height limits held;
// once the change is complete the record takes the next stage's entry and
// keeps its relative height between the new floor and ceiling.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void UpdatePlayerStageBlend(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
