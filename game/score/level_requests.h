#pragma once
// Requests to change the game level, stored in both score-board entries and
// applied by the current player's entry in the score board's update.

#include "game/score/score_board_work.h"

#include <cstdint>

namespace korvend::score {

// RequestLevelChange: stores (selector, amount) in both entries for a
// selector 0..3 (0 cancels a pending request) and answers 1; answers 0 and
// stores nothing for another selector or without the score board.
uint32_t SetScoreBoardLeadEntries(int32_t selector, int32_t amount);
// Holds the level to the roster entry's limit, applies the pending request
// (a raise waits at level 6, a lower at 0) with its cue and keeps the run's
// peak level.
void ApplyLevelRequest(ScoreBoardEntryPtr entry);

}  // namespace korvend::score
