// The bank module's place in the title: its load requests readied before
// main with its exit routine, and task 40, which holds the module as its
// work area.

#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

namespace korvend::scene {
namespace {

constexpr uint32_t kSceneBankTaskId = 40;
constexpr int32_t kSceneBankTaskGroup = 6;

}  // namespace

void ConstructSceneBankModuleGlobal() {
  for (int32_t slot = 0; slot < kSceneBankCount; ++slot) {
    data::InitLoadRequest(SceneBankSlotAddress(slot) + offsetof(SceneDataBank, request));
  }
  gSceneBankModule->object = 0;
  crt::atexit(GuestAddressOf<&ExitSceneBankModule>());
}

uint32_t CreateSceneBankTask() {
  tasks::TaskPtr record = tasks::CreateTask(kSceneBankTaskId, 0, kSceneBankTaskGroup);
  if (!record) {
    VELA_LOG("tasks", spdlog::level::err, "CreateSceneBankTask: no task record for task {}", kSceneBankTaskId);
    return 0;
  }
  uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, 0, none, 0, none);
  return tasks::AttachTaskWorkArea(record, gSceneBankModule.address());
}

}  // namespace korvend::scene
