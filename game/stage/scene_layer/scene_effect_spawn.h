#pragma once
// The scene effects a timeline event spawns into the layer's 64 effect
// records.
//
// Built only as far as the timeline needs: no effect is spawned yet; each
// request is kept, in order, for whoever checks what the timeline asked.

#include "game/stage/scene_layer/scene_layer_work.h"

#include <vector>

namespace korvend::stage {

void SpawnSceneEffect(LayerWorkPtr work, uint32_t element, uint32_t event);

struct SceneEffectSpawnRequest {
  uint32_t element;
  uint32_t event;
};
std::vector<SceneEffectSpawnRequest>& GetSceneEffectSpawnRequests();

}  // namespace korvend::stage
