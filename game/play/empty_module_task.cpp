/*
 * Makes module tasks by number or by tag in one shared group and leaves the refusal check to the
 * routine that readies them.
 */
#include "game/play/empty_module_task.h"

#include "game/tasks/empty_tasks.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::play {
namespace {

// The group the module tasks run in.
constexpr int32_t kModuleTaskGroup = 2;

}  // namespace

uint32_t CreateEmptyModuleTask(uint32_t id, uint32_t options, const char* creator, uint32_t work_size) {
  const tasks::TaskPtr record = tasks::CreateTask(id, work_size, kModuleTaskGroup);
  // The work area is looked up only for a task that was made and asked for one; a refused record
  // still goes on to the next call, which reports it.
  if (record && work_size != 0u) std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(record)), 0, work_size);
  return tasks::ReadyEmptyTask(record, creator, id, options);
}

uint32_t CreateEmptyModuleTaggedTask(uint32_t tag, uint32_t options, const char* creator) {
  return tasks::ReadyEmptyTask(tasks::CreateTaggedTask(tag, 0, kModuleTaskGroup), creator, tag, options);
}

}  // namespace korvend::play
