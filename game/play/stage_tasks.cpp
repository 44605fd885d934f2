#include "game/play/stage_tasks.h"

#include "game/play/empty_module_task.h"

namespace korvend::play {

uint32_t CreateLargePoolTask(uint32_t options) {
  uint32_t made = CreateEmptyModuleTask(kLargePoolTaskId, options, "CreateLargePoolTask");
  made &= CreateEmptyModuleTask(kObjectRegistryTaskId, options, "CreateLargePoolTask");
  made &= CreateEmptyModuleTaggedTask(kLargePoolTag, options, "CreateLargePoolTask");
  return made;
}

uint32_t CreateObjectiveSlotTask(uint32_t options) {
  return CreateEmptyModuleTask(kObjectiveSlotTaskId, options, "CreateObjectiveSlotTask");
}

uint32_t CreateObjectHolderTask(uint32_t options) {
  return CreateEmptyModuleTask(kObjectHolderTaskId, options, "CreateObjectHolderTask");
}

}  // namespace korvend::play
