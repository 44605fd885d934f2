#pragma once
// The score the player's distance step pays.
//
// Built only as far as that caller needs: the score board does not exist
// yet, so a payment is only counted per player.

#include <cstdint>

namespace korvend::score {

// Adds player `index`'s score scaled by its speed lever.
void AddScaledScore(int32_t index);
// Payments so far for player 0 or 1 (0 for other indices).
uint32_t ScaledScoreCount(int32_t index);
void ClearScaledScoreCounts();

}  // namespace korvend::score
