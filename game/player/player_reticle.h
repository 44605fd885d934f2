#pragma once
// The main player's aim reticle: its scene object, its place on screen with
// the aim point ahead of the craft, its engage and release forms, and its
// drawing with the node counters beside it.

#include "game/player/player_records.h"

namespace korvend::player {

// Sets the reticle's object up afresh; offset and sub-state start at zero.
void CreatePlayerMainObject(RecordPtr record);
// The main record only: aim point (+856), clamped screen offset (+848),
// pixel place, fade (+952) and the sub-state step of the object.
void UpdatePlayerReticle(RecordPtr record);
// The reticle and, while it engages or is engaged, the two node counters.
void DrawPlayerReticle(RecordPtr record);

}  // namespace korvend::player
