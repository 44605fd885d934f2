#pragma once
// Task 42, the score board, and the lookup every score operation starts
// with. Player -1 is the current player throughout; 0 and 1 name a player.

#include "game/score/score_board_work.h"

#include <cstdint>

namespace korvend::score {

// Makes task 42 (group 6) with its handlers and `options` (2 at the stage
// start: held while the task-hold byte is set; 0 from the stage director).
// 1 when made, 0 (logged) when the pool refused it.
uint32_t CreateScoreBoardTask(uint32_t options);

// The entry of `player` in the live score board: the current entry for -1;
// 0 without the task or for a player other than -1, 0 and 1.
ScoreBoardEntryPtr GetScoreBoardEntry(int32_t player);
// The record of `player`'s entry when the entry exists and the player is
// the current one (or -1, or no player is current); else null.
ScoreRecord* ChangeableRecord(int32_t player);

void InitScoreBoardTask(ScoreBoardWorkPtr work);
void UpdateScoreBoardTask(ScoreBoardWorkPtr work);
void ExitScoreBoardTask(ScoreBoardWorkPtr work);
void DrawScoreBoardTask(ScoreBoardWorkPtr work);

}  // namespace korvend::score
