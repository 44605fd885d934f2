#pragma once
// The level lamps of one score-board entry: lamp k is lit while k is below
// the game level. Lamps light one by one when the level rises, all lit
// lamps flash again whenever one finishes lighting, and lamps above a
// lowered level vanish.

#include "game/score/score_board_work.h"

namespace korvend::score {

enum LampState : int32_t { kLampDark = 0, kLampLight = 1, kLampLighting = 2, kLampLit = 3, kLampVanishing = 4 };

void UpdateLevelLamps(ScoreBoardEntryPtr entry);

}  // namespace korvend::score
