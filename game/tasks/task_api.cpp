/*
 * Configures, kills, sleeps and restarts tasks by editing their records, which the passes read on
 * their next visit. RunTaskInitNow and RestartTask are the exceptions and call handlers at once.
 * Killing only sets a flag, so the record stays linked and keeps its work area until it is
 * removed.
 */
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"

namespace korvend::tasks {
namespace {

bool InUse(TaskPtr record) { return record && (record->flags & kTaskInUse) != 0; }

}  // namespace

uint32_t SetTaskHandlers(TaskPtr record, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw) {
  if (!InUse(record)) return 0;
  record->init_handler = init;
  record->update_handler = update;
  record->exit_handler = exit;
  record->draw_handler = draw;
  return 1;
}

uint32_t SetTaskAlwaysHandler(TaskPtr record, uint32_t handler) {
  if (!InUse(record)) return 0;
  uint32_t previous = record->always_handler;
  record->always_handler = handler;
  return previous;
}

void SetTaskOptions(TaskPtr record, uint32_t options) {
  if (!record) return;
  if (options & 1) record->flags |= kTaskOption;
  if (options & 2) record->flags |= kTaskHeld;
}

void SetTaskRunsWhilePaused(TaskPtr record, uint32_t on) {
  if (!record) return;
  if (on != 0) {
    record->flags |= kTaskRunsWhilePaused;
  } else {
    record->flags &= ~uint32_t{kTaskRunsWhilePaused};
  }
}

// An owned area is refused, since overwriting its address would lose the allocation. work_size
// stays 0 here, which is how UnlinkTask knows not to free the attached area.
uint32_t AttachTaskWorkArea(TaskPtr record, uint32_t area) {
  if (!record || record->work_size != 0) return 0;
  record->work_area = area;
  return 1;
}

uint32_t GetTaskWorkArea(TaskPtr record) { return record ? record->work_area.get() : 0u; }

void RunTaskInitNow(TaskPtr record) {
  if (record) RunPendingInit(*record);
}

void RestartTask(TaskPtr record) {
  if (!record) return;
  CallTaskHandler(record->exit_handler, record->work_area);
  CallTaskHandler(record->init_handler, record->work_area);
}

uint32_t KillTask(TaskPtr record) {
  if (!record) return 0;
  record->flags |= kTaskKilled;
  return 1;
}

uint32_t KillCurrentTask() { return KillTask(TaskState().current); }

int32_t KillChildTasks(TaskPtr record) {
  if (!record) record = TaskState().current;
  return record ? KillChildTasksRecursive(record) : 0;
}

int32_t KillChildTasksRecursive(TaskPtr record) {
  if (!record) return 0;
  int32_t killed = 0;
  // Marking unlinks nothing, so the sibling links hold during the walk. A child with two children
  // of its own adds 3.
  for (TaskPtr child = record->first_child; child; child = child->next_sibling) {
    if (child->first_child) killed += KillChildTasksRecursive(child);
    child->flags |= kTaskKilled;
    ++killed;
  }
  return killed;
}

uint32_t SleepTask(TaskPtr record, int32_t passes) {
  if (!InUse(record)) return 0;
  record->flags |= kTaskSleeping;
  // With 2, the next two update visits count to 1 and then 0 and skip the task; the third clears
  // the flag and updates it.
  record->sleep_count = passes > 0 ? passes : kSleepUntilWoken;
  return 1;
}

uint32_t WakeTask(TaskPtr record) {
  if (!InUse(record)) return 0;
  record->flags &= ~uint32_t{kTaskSleeping};
  record->sleep_count = 0;
  return 1;
}

}  // namespace korvend::tasks
