#pragma once
// The end of a game: the current player's result (place, score, tally,
// titles) computed into its score record and entered into the ranking
// table of save block B it reaches.

#include <cstdint>

namespace korvend::score {

// The result and the place 0..19 in the player's table, -1 when the score
// does not reach it (an equal score ranks after the existing entry).
int32_t FindRankingPlace(int32_t player);
// For the current player: 1 with the titles awarded when the result reaches
// a table, else 0.
int32_t EnterRanking();
// Writes the current player's result into its table; nothing for place -1.
void StoreRankingEntry();

}  // namespace korvend::score
