#pragma once
// The chain timer of one score-board entry, run every frame: it keeps the
// best chain, runs the timer down by the game clock and ends the chain
// (recording its length) when the timer reaches the floor.

#include "game/score/score_board_work.h"

namespace korvend::score {

void UpdateChainTimer(ScoreBoardEntryPtr entry);

}  // namespace korvend::score
