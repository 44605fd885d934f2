#include "game/play/stage_layer_queries.h"

#include "game/play/stage_tasks.h"
#include "game/tasks/task_manager.h"

namespace korvend::play {

StageLayerAnswers& GetStageLayerAnswers() {
  static StageLayerAnswers answers;
  return answers;
}

int32_t GetSceneLayerMode() {
  if (tasks::IsTaskAlive(kSceneLayerTaskId) == 0u) return 0;
  return GetStageLayerAnswers().scene_layer_mode;
}

void RecordStageRanking() { ++GetStageLayerAnswers().rankings_recorded; }

uint32_t HasPendingStageChoice() { return GetStageLayerAnswers().pending_stage_choice; }

}  // namespace korvend::play
