#pragma once
// The score board's counts of the players' launcher shots.
//
// Built only as far as the launchers need: the score records do not exist
// yet, so a shot fired at no target and a score-board entry update are only
// counted per player (0 or 1; other players are counted as player 1).

#include <cstdint>

namespace korvend::score {

void CountUntargetedShot(int32_t player);
void UpdateScoreBoardEntry(int32_t player, int32_t value);

uint32_t UntargetedShotCount(int32_t player);
uint32_t ScoreBoardEntryUpdates(int32_t player);
void ClearShotCounts();

}  // namespace korvend::score
