#pragma once
// Tasks that only hold their slot: every handler the shared empty one.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::tasks {

// All four handlers NullTaskHandler; SetTaskHandlers' result.
uint32_t SetNullTaskHandlers(TaskPtr record);
// A fresh record made an empty task with `options`: 1, or 0 with the
// creator's name and the task's key logged when there is no record.
uint32_t ReadyEmptyTask(TaskPtr record, const char* creator, uint32_t key, uint32_t options);

}  // namespace korvend::tasks
