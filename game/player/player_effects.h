#pragma once
// The effects task's per-record step: the model instance's show and leave
// flags, its update, the aura, the three status effects and their growth;
// and the release of the objects a record holds.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

namespace korvend::player {

void UpdatePlayerEffects(GuestPtr<PlayerRecord> record);
// Detaches the aura and the link slots +956, +960, +964, +1004, +1008.
void ReleasePlayerLinkedObjects(GuestPtr<PlayerRecord> record);

}  // namespace korvend::player
