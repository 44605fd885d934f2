#include "game/score/score_records.h"

#include "game/player/player_records.h"

#include <cstring>

namespace korvend::score {

void ResetScoreRecord(int32_t index) {
  player::PlayerScoreBlock& block = player::SelectPlayerRecord(index)->score_block;
  std::memset(static_cast<void*>(&block), 0, sizeof(block));
  block.player_index = index;
  block.flag = 0;
  block.value = -1;
}

}  // namespace korvend::score
