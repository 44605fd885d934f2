/*
 * Creates the task for keyed activities and passes it straight to ReadyEmptyTask, giving both
 * calls the same task id.
 */
#include "game/figures/figure_boot_tasks.h"

#include "game/tasks/empty_tasks.h"
#include "game/tasks/task_manager.h"

namespace korvend::figures {

uint32_t CreateKeyedActivityTask(uint32_t options) {
  return tasks::ReadyEmptyTask(tasks::CreateTask(kKeyedActivityTaskId, 0, kKeyedActivityTaskGroup),
                               "CreateKeyedActivityTask", kKeyedActivityTaskId, options);
}

}  // namespace korvend::figures
