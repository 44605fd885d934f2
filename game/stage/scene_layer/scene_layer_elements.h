#pragma once
// The element routines the run step calls every frame and the layer's draw.
// The path point, the element kinds' routines, the effects, the fades and
// the timed records come with their own work; until then the dispatch only
// updates the layer camera and the others do nothing.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

void UpdateScenePathPoint(LayerWorkPtr work);
void DispatchSceneElements(LayerWorkPtr work);
void UpdateSceneEffects(LayerWorkPtr work);
void UpdateScreenFadeSlots(LayerWorkPtr work);
void UpdateTimedSceneRecords(LayerWorkPtr work);
void DrawSceneLayerContent(LayerWorkPtr work);

}  // namespace korvend::stage
