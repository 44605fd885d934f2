#pragma once
// Questions the game sequence asks of the score board's selection: the
// player's ranking entry and a pending stage choice.
//
// The score board is an empty task, so its answer is set by tests (0 until
// then) and a ranking entry is only counted.

#include <cstdint>

namespace korvend::play {

void RecordStageRanking();
// 1 when the current player's id maps to a pending stage choice.
uint32_t HasPendingStageChoice();

struct StageLayerAnswers {
  uint32_t pending_stage_choice = 0;
  uint32_t rankings_recorded = 0;
};
StageLayerAnswers& GetStageLayerAnswers();

}  // namespace korvend::play
