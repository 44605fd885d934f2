/*
 * Creates task 9 through the shared empty-task creator, handing on the caller's option word.
 */
#include "game/play/stage_tasks.h"

#include "game/play/empty_module_task.h"

namespace korvend::play {

uint32_t CreateObjectHolderTask(uint32_t options) {
  return CreateEmptyModuleTask(kObjectHolderTaskId, options, "CreateObjectHolderTask");
}

}  // namespace korvend::play
