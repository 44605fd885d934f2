#pragma once
// The titles of a result: 73 title conditions over the score records and
// the stage-event block, of which up to five are kept in the player's score
// record (three group slots, then the free ones).

#include <cstdint>

namespace korvend::score {

void AwardResultTitles(int32_t player);
void AwardCurrentPlayerTitles();

}  // namespace korvend::score
