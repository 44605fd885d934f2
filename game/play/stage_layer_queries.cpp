#include "game/play/stage_layer_queries.h"

#include "game/play/scene_layer_flag.h"
#include "game/play/scene_layer_work.h"

namespace korvend::play {

StageLayerAnswers& GetStageLayerAnswers() {
  static StageLayerAnswers answers;
  return answers;
}

int32_t GetSceneLayerMode() {
  const GuestPtr<SceneLayerWork> work = FindSceneLayerWork();
  if (!work || IsSceneLayerFlagSet() == 0u) return 0;
  return work->mode_id;
}

void RecordStageRanking() { ++GetStageLayerAnswers().rankings_recorded; }

uint32_t HasPendingStageChoice() { return GetStageLayerAnswers().pending_stage_choice; }

}  // namespace korvend::play
