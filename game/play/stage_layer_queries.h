#pragma once
// Questions the game sequence asks of the stage's scene layer (task 39) and
// of the score board's selection: the layer's mode, the player's ranking
// entry and a pending stage choice.
//
// The score board is an empty task, so its answer is set by tests (0 until
// then) and a ranking entry is only counted.

#include <cstdint>

namespace korvend::play {

// Task 39's mode id while the layer is active, else 0.
int32_t GetSceneLayerMode();
void RecordStageRanking();
// 1 when the current player's id maps to a pending stage choice.
uint32_t HasPendingStageChoice();

struct StageLayerAnswers {
  uint32_t pending_stage_choice = 0;
  uint32_t rankings_recorded = 0;
};
StageLayerAnswers& GetStageLayerAnswers();

}  // namespace korvend::play
