#pragma once
// The marker a roster record shows of itself on the main player's screen
// (slot 14) and its companion (slot 15): created while the record has lives
// and its roster mode is not -2, removed otherwise. On screen the marker
// sits on the player's point; off screen, behind the view (mirrored) or
// beyond the depth threshold it stands on the inner box toward the player
// and turns to point at it. A wall between the two players hides it where
// it last stood. The companion copies its place, turn and alpha.

#include "game/player/player_records.h"

namespace korvend::player {

void UpdatePlayerScreenMarker(RecordPtr record);
void UpdatePlayerMarkerCompanion(RecordPtr record);

}  // namespace korvend::player
