#include "game/play/empty_module_task.h"

#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::play {
namespace {

// The group the module tasks run in.
constexpr int32_t kModuleTaskGroup = 2;

uint32_t ReadyEmptyTask(tasks::TaskPtr record, const char* creator, uint32_t key, uint32_t options) {
  if (!record) {
    VELA_LOG("play", spdlog::level::err, "{}: no task record for 0x{:X}", creator, key);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, none, none, none);
  tasks::SetTaskOptions(record, options);
  return 1;
}

}  // namespace

uint32_t CreateEmptyModuleTask(uint32_t id, uint32_t options, const char* creator, uint32_t work_size) {
  const tasks::TaskPtr record = tasks::CreateTask(id, work_size, kModuleTaskGroup);
  if (record && work_size != 0u) std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(record)), 0, work_size);
  return ReadyEmptyTask(record, creator, id, options);
}

uint32_t CreateEmptyModuleTaggedTask(uint32_t tag, uint32_t options, const char* creator) {
  return ReadyEmptyTask(tasks::CreateTaggedTask(tag, 0, kModuleTaskGroup), creator, tag, options);
}

}  // namespace korvend::play
