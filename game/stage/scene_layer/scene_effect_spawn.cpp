#include "game/stage/scene_layer/scene_effect_spawn.h"

#include "platform/runtime/logging.h"

namespace korvend::stage {

std::vector<SceneEffectSpawnRequest>& GetSceneEffectSpawnRequests() {
  static std::vector<SceneEffectSpawnRequest> requests;
  return requests;
}

void SpawnSceneEffect(LayerWorkPtr, uint32_t element, uint32_t event) {
  GetSceneEffectSpawnRequests().push_back({element, event});
  VELA_LOG("stage", spdlog::level::debug, "scene effect of event 0x{:X} not spawned: no scene effects yet", event);
}

}  // namespace korvend::stage
