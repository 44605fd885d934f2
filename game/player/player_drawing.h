#pragma once
// Drawing one record: its model under the world matrix after the stage's
// entry track (only while visible), then the head-up display of a local
// record or the three display slots of a roster record.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void DrawPlayerRecord(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
