/*
 * Looks the task's work area up on each call and keeps no pointer, so the answer follows the task
 * as it comes and goes.
 */
#include "game/play/scene_layer_flag.h"

#include "game/tasks/task_manager.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::play {

uint32_t IsSceneLayerFlagSet() {
  const uint32_t work = tasks::FindTaskWorkArea(kSceneLayerTaskId);
  if (work == 0u) return 0;
  return *GuestRecord<be_u32>(work) & 1u;
}

}  // namespace korvend::play
