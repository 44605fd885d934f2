/*
 * Both calls look task 50 up by id through the task manager each time, so no handle is kept here.
 */
#include "game/figures/variant_display_calls.h"

#include "game/figures/step_signal_tasks.h"
#include "game/tasks/task_manager.h"

namespace korvend::figures {

uint32_t KillVariantDisplayTask() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kVariantDisplayTaskId);
  // A found task must also count as alive, else nothing is killed.
  if (!task || tasks::IsTaskAlive(kVariantDisplayTaskId) == 0u) return 0;
  return tasks::KillTask(task);
}

uint32_t IsVariantDisplayTaskAlive() { return tasks::IsTaskAlive(kVariantDisplayTaskId) != 0u ? 1u : 0u; }

}  // namespace korvend::figures
