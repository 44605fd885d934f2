#pragma once
// Statistics of the score board's entries. The score board does not exist
// yet, so no player has an entry and every statistic reads 0.

#include <cstdint>

namespace korvend::score {

int32_t GetScoreBoardStatB(int32_t player_id);

}  // namespace korvend::score
