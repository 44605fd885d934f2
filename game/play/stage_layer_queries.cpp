/*
 * Holds one shared answers object, created on first use; recording a ranking increments its
 * counter, and the query returns its stored choice.
 */
#include "game/play/stage_layer_queries.h"


namespace korvend::play {

StageLayerAnswers& GetStageLayerAnswers() {
  static StageLayerAnswers answers;
  return answers;
}

void RecordStageRanking() { ++GetStageLayerAnswers().rankings_recorded; }

uint32_t HasPendingStageChoice() { return GetStageLayerAnswers().pending_stage_choice; }

}  // namespace korvend::play
