/*
 * Gives three of the routines RunSceneLayer calls bodies that do nothing.
 */
#include "game/stage/scene_layer/scene_layer_elements.h"

namespace korvend::stage {

void UpdateScenePathPoint(LayerWorkPtr) {}
void UpdateSceneEffects(LayerWorkPtr) {}
void UpdateTimedSceneRecords(LayerWorkPtr) {}

}  // namespace korvend::stage
