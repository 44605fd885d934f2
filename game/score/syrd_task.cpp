#include "game/score/syrd_task.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::score {

uint32_t CreateSyrdTask() {
  const tasks::TaskPtr record = tasks::CreateTaggedTask(kSyrdTag, 0, kSyrdTaskGroup);
  if (!record) {
    VELA_LOG("score", spdlog::level::err, "CreateSyrdTask: no task record for 'SYRD'");
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, none, none, none);
  return 1;
}

}  // namespace korvend::score
