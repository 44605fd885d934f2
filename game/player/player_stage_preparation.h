#pragma once
// A record's start-of-stage state: timers, lives, energy, the stage's motion
// parameters and camera preset, flag bits, roll state, the type's values,
// the previous-position copies and the sound and sprite bookkeeping.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void PreparePlayerRecordForStage(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
