#include "game/figures/figure_boot_tasks.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

uint32_t ReadyEmptyTask(tasks::TaskPtr record, const char* creator, uint32_t id, uint32_t options) {
  if (!record) {
    VELA_LOG("figures", spdlog::level::err, "{}: no task record for task {}", creator, id);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, none, none, none);
  tasks::SetTaskOptions(record, options);
  return 1;
}

}  // namespace

uint32_t CreateSpriteRigTask() {
  if (tasks::IsTaskAlive(kSpriteRigTaskId) != 0u) return 1;
  return ReadyEmptyTask(tasks::CreateTask(kSpriteRigTaskId, 0, kSpriteRigTaskGroup), "CreateSpriteRigTask",
                        kSpriteRigTaskId, 0);
}

uint32_t CreateKeyedActivityTask(uint32_t options) {
  return ReadyEmptyTask(tasks::CreateTask(kKeyedActivityTaskId, 0, kKeyedActivityTaskGroup),
                        "CreateKeyedActivityTask", kKeyedActivityTaskId, options);
}

}  // namespace korvend::figures
