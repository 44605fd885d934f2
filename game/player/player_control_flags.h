#pragma once
// The first step of a record's update: clears the frame's event bits and
// scratch fields, keeps the previous position, recomputes the two control
// bits, runs the input-hold countdown and eases the top-speed factor.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void UpdatePlayerControlFlags(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
