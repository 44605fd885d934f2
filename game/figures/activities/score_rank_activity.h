#pragma once
// Key 5, the score rank: the end-of-game board over the marker board of the
// stage's records. Mode 0 runs the ranked panel, modes 1 and 2 the reveal;
// the board leaves at the outro lead and ends itself at a lifetime of 0.

#include <cstdint>

namespace korvend::figures {

uint32_t StartScoreRankActivity(uint32_t entry);
void InitScoreRankActivity(uint32_t entry);
void UpdateScoreRankActivity(uint32_t entry);
// Side slots 1, 3, 2, 4, 5 and 6, then the markers and the centre.
void ExitScoreRankActivity(uint32_t entry);
// The markers in draw order, the centre, then the board by mode; nothing
// while the game mask's low bits are set.
void DrawScoreRankActivity(uint32_t entry);

}  // namespace korvend::figures
