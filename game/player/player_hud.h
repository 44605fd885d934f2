#pragma once
// The main player's head-up display: the display parts from the display
// count on, then (at a count of 0 or less) the type and variant icons, the
// lives and the energy number.

#include "game/player/player_records.h"

namespace korvend::player {

void DrawPlayerHud(RecordPtr record);

}  // namespace korvend::player
