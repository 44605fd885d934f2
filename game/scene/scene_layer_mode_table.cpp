/*
 * Finds a mode's handler address by scanning the table from its start, relying on the closing row
 * whose mode id is 0.
 */
#include "game/scene/scene_layer_mode_table.h"

#include "game/scene/image_constants_scene_layer.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

uint32_t GetSceneLayerModeHandler(int32_t mode_id, int32_t slot) {
  if (slot < kModeStartSlot || slot >= kModeHandlerSlots) return 0;
  for (const SceneLayerModeEntry* entry = GuestRecord<SceneLayerModeEntry>(SceneLayerModeTable.address());
       entry->mode_id != 0u; ++entry) {
    // The loop ends before comparing the closing row, so mode id 0 finds nothing.
    if (entry->mode_id == static_cast<uint32_t>(mode_id)) return entry->handlers[slot];
  }
  return 0;
}

}  // namespace korvend::scene
