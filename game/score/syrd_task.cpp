#include "game/score/syrd_task.h"

#include "game/tasks/empty_tasks.h"
#include "game/tasks/task_manager.h"
#include "platform/runtime/logging.h"

namespace korvend::score {

uint32_t CreateSyrdTask() {
  const tasks::TaskPtr record = tasks::CreateTaggedTask(kSyrdTag, 0, kSyrdTaskGroup);
  if (!record) {
    VELA_LOG("score", spdlog::level::err, "CreateSyrdTask: no task record for 'SYRD'");
    return 0;
  }
  tasks::SetNullTaskHandlers(record);
  return 1;
}

}  // namespace korvend::score
