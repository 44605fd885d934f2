/*
 * Gives a task record do-nothing handlers and its options, turning a null record away before
 * either is set.
 */
#include "game/tasks/empty_tasks.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::tasks {

uint32_t SetNullTaskHandlers(TaskPtr record) {
  // Handlers are passed as guest addresses, so the host function's address is looked up first.
  const uint32_t none = GuestAddressOf<&NullTaskHandler>();
  return SetTaskHandlers(record, none, none, none, none);
}

uint32_t ReadyEmptyTask(TaskPtr record, const char* creator, uint32_t key, uint32_t options) {
  if (!record) {
    VELA_LOG("tasks", spdlog::level::err, "{}: no task record for task {:#x}", creator, key);
    return 0;
  }
  SetNullTaskHandlers(record);
  SetTaskOptions(record, options);
  return 1;
}

}  // namespace korvend::tasks
