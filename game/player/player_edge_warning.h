#pragma once
// The red band a local record shows on the screen's edge a hit came from
// (its indicator code, +928) at the indicator's alpha (+924): the right
// (2), left (6), bottom (9) or all four edges (8, thinner, the top strip
// flipped). Under the top flag only; any other code draws nothing.

#include "game/player/player_records.h"

namespace korvend::player {

void DrawPlayerEdgeWarning(RecordPtr record);

}  // namespace korvend::player
