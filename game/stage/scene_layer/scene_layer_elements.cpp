#include "game/stage/scene_layer/scene_layer_elements.h"

#include "game/stage/scene_layer/layer_camera.h"

namespace korvend::stage {

void UpdateScenePathPoint(LayerWorkPtr) {}

void DispatchSceneElements(LayerWorkPtr work) {
  if (!work) return;
  UpdateLayerCamera(work);
}

void UpdateSceneEffects(LayerWorkPtr) {}
void UpdateScreenFadeSlots(LayerWorkPtr) {}
void UpdateTimedSceneRecords(LayerWorkPtr) {}
void DrawSceneLayerContent(LayerWorkPtr) {}

}  // namespace korvend::stage
