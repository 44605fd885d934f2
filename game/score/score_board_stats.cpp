#include "game/score/score_board_stats.h"

namespace korvend::score {

// Word +16 of the record linked from the player's score-board entry; without
// an entry, 0.
int32_t GetScoreBoardStatB(int32_t /*player_id*/) { return 0; }

}  // namespace korvend::score
