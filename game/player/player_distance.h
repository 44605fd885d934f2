#pragma once
// The main player's progress per frame: the forward advance from the node
// manager and the lever, the travelled distance, the drift point, the shown
// speed and the distance score.

#include "game/player/player_records.h"

namespace korvend::player {

void UpdatePlayerDistance(RecordPtr record);

}  // namespace korvend::player
