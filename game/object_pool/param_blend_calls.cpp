/*
 * Creates task 55 with null handlers, answers set lookups from the forced index alone, and
 * collects registry keys in one list that lasts until it is cleared.
 */
#include "game/object_pool/param_blend_calls.h"

#include "game/play/param_set_override.h"
#include "game/tasks/empty_tasks.h"
#include "game/tasks/task_manager.h"
#include "platform/runtime/logging.h"

namespace korvend::object_pool {
namespace {

std::vector<uint32_t>& Task12EntryKeys() {
  static std::vector<uint32_t> keys;
  return keys;
}

}  // namespace

uint32_t CreateParamBlendTask() {
  const tasks::TaskPtr record = tasks::CreateTask(kParamBlendTaskId, 0, kParamBlendTaskGroup);
  if (!record) {
    VELA_LOG("object_pool", spdlog::level::err, "CreateParamBlendTask: no task record for task {}",
             kParamBlendTaskId);
    return 0;
  }
  tasks::SetNullTaskHandlers(record);
  return 1;
}

int32_t LookupParamSet(int32_t key, int32_t sub_key, GuestPtr<be_i32> index) {
  // Neither key affects the answer; both are only logged. Without a forced index the result is 0.
  const int32_t found = play::GetParamSetOverride().value_or(0);
  VELA_LOG("object_pool", spdlog::level::debug, "LookupParamSet: no set table yet, ({}, {}) gives index {}", key,
           sub_key, found);
  if (index) *index = found;
  return found;
}

// A key already held is not added again, so 4, 9, 4 leaves 4, 9 in order of first arrival.
void FindOrAddTask12Entry(uint32_t key) {
  std::vector<uint32_t>& keys = Task12EntryKeys();
  for (uint32_t k : keys) {
    if (k == key) return;
  }
  keys.push_back(key);
}

// This is the live list, not a copy: later additions and clears show through the reference.
const std::vector<uint32_t>& GetTask12EntryKeys() { return Task12EntryKeys(); }
void ClearTask12EntryKeys() { Task12EntryKeys().clear(); }

}  // namespace korvend::object_pool
