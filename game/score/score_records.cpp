/*
 * Clears the score record held in a player's block, then writes the fields on top, so the zeroing
 * has to come first.
 */
#include "game/score/score_records.h"

#include "game/player/player_records.h"
#include "game/score/score_board_work.h"

#include <cstring>

namespace korvend::score {

void ResetScoreRecord(int32_t player) {
  ScoreRecord& r = *GuestRecord<ScoreRecord>(player::PlayerGetBlock(player));
  std::memset(static_cast<void*>(&r), 0, sizeof(r));
  r.player_index = player;
  r.result_mode = 0;
  r.place = -1;
}

}  // namespace korvend::score
