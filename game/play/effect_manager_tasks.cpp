#include "game/play/effect_manager_tasks.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::play {
namespace {

// The group the manager tasks run in, among the game's module tasks.
constexpr int32_t kManagerTaskGroup = 2;

uint32_t ReadyEmptyTask(tasks::TaskPtr record, const char* what, uint32_t key, uint32_t options) {
  if (!record) {
    VELA_LOG("play", spdlog::level::err, "{}: no task record for 0x{:X}", what, key);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, none, none, none);
  tasks::SetTaskOptions(record, options);
  return 1;
}

uint32_t CreateEmptyTask(uint32_t id, uint32_t options, const char* what) {
  return ReadyEmptyTask(tasks::CreateTask(id, 0, kManagerTaskGroup), what, id, options);
}

}  // namespace

uint32_t CreateModelRegistryTask(uint32_t options) {
  return CreateEmptyTask(kModelRegistryTaskId, options, "CreateModelRegistryTask");
}

uint32_t CreateSpriteBatchTask(uint32_t options) {
  return CreateEmptyTask(kSpriteBatchTaskId, options, "CreateSpriteBatchTask");
}

uint32_t CreateEffectManagerTask(uint32_t options) {
  if (CreateEmptyTask(kEffectManagerTaskId, options, "CreateEffectManagerTask") == 0u) return 0;
  return ReadyEmptyTask(tasks::CreateTaggedTask(kEffectManagerTag, 0, kManagerTaskGroup), "CreateEffectManagerTask",
                        kEffectManagerTag, options);
}

}  // namespace korvend::play
