#pragma once
// The control task's per-record update, local records before roster-driven
// ones, and the join, leave and roster mode of a roster-driven record.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void UpdatePlayerRecord(GuestPtr<PlayerRecord> record);
// Nothing for a local record. A record in play leaves unless the roster's
// final phase holds flag 8; a record out of play joins under the roster's
// join flags (no roster mode in the frame of joining).
void UpdateRosterPlayer(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
