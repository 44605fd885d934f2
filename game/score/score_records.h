#pragma once
// The score board's per-player records.
//
// Built only as far as the player's stage set-up needs: the score board does
// not exist yet, so the reset only touches the player's score block.

#include <cstdint>

namespace korvend::score {

// Clears the score block of player `index` (the player selection rule),
// then stores the index, flag 0 and place -1 (no place in the saved table).
void ResetScoreRecord(int32_t index);

}  // namespace korvend::score
