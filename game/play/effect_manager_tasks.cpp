/*
 * Makes the numbered task and then the tagged one, so a result of 0 can follow a first task that
 * was made.
 */
#include "game/play/effect_manager_tasks.h"

#include "game/play/empty_module_task.h"

namespace korvend::play {

uint32_t CreateEffectManagerTask(uint32_t options) {
  if (CreateEmptyModuleTask(kEffectManagerTaskId, options, "CreateEffectManagerTask") == 0u) return 0;
  return CreateEmptyModuleTaggedTask(kEffectManagerTag, options, "CreateEffectManagerTask");
}

}  // namespace korvend::play
