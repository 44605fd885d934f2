#pragma once
// The reset of a player's score record, which needs no score board: the
// record lives in the player's record.

#include <cstdint>

namespace korvend::score {

// Zeroes the record of PlayerGetBlock(player), then stores the player
// number, result mode 0 and place -1 (no place in the saved table)
// (ResetPlayerScoreBlock).
void ResetScoreRecord(int32_t player);

}  // namespace korvend::score
