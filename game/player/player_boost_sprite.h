#pragma once
// The boost sprite: while a record is in special mode, a sprite drawn over
// the captured frame spins on its craft with the time spent in the mode.

#include "game/player/player_records.h"

namespace korvend::player {

// 'PLET''s draw, once a frame for each record in play.
void DrawPlayerBoostSprite(RecordPtr record);

}  // namespace korvend::player
