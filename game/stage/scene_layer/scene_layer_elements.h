#pragma once
// The element routines the run step calls every frame and the layer's draw:
// the path point, the element dispatch (element_dispatch.cpp), the scene
// effects, the screen fades (screen_fades.cpp), the timed records and the
// draw pass (layer_draw.cpp). The path point, the scene effects and the
// timed records come with their own work; until then they do nothing.

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

void UpdateScenePathPoint(LayerWorkPtr work);
void DispatchSceneElements(LayerWorkPtr work);
void UpdateSceneEffects(LayerWorkPtr work);
void UpdateScreenFadeSlots(LayerWorkPtr work);
void UpdateTimedSceneRecords(LayerWorkPtr work);
void DrawSceneLayerContent(LayerWorkPtr work);

}  // namespace korvend::stage
