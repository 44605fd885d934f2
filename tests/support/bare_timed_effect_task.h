#pragma once
// Task 53 as a bare record without handlers: its zeroed work area takes the
// timed-effect requests and nothing runs its update, so a test reads exactly
// what the requests wrote.

#include "game/flow/timed_effect_work.h"
#include "game/tasks/task_manager.h"

#include <cstdint>

namespace korvend::test {

inline flow::TimedEffectWork& CreateBareTimedEffectTask() {
  constexpr int32_t kGroup = 7;
  tasks::CreateTask(flow::kTimedEffectTaskId, sizeof(flow::TimedEffectWork), kGroup);
  return *flow::FindTimedEffectWork();
}

// The channel that TriggerTimedEffect uses for `kind`.
inline flow::TimedEffectChannel& KindChannel(flow::TimedEffectWork& work, int32_t kind) {
  return work.channels[(*flow::TimedEffectKindTable)[kind].channel];
}

}  // namespace korvend::test
