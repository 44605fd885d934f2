#pragma once
// The element routines the run step calls every frame and the layer's draw:
// the path point (scene_path_point.cpp), the element dispatch
// (element_dispatch.cpp), the scene effects (scene_effect_update.cpp), the
// screen fades (screen_fades.cpp), the timed records
// (timed_scene_records.cpp) and the draw pass (layer_draw.cpp).

#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

void UpdateScenePathPoint(LayerWorkPtr work);
void DispatchSceneElements(LayerWorkPtr work);
void UpdateSceneEffects(LayerWorkPtr work);
void UpdateScreenFadeSlots(LayerWorkPtr work);
void UpdateTimedSceneRecords(LayerWorkPtr work);
void DrawSceneLayerContent(LayerWorkPtr work);

}  // namespace korvend::stage
