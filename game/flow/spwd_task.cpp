#include "game/flow/spwd_task.h"

#include "game/flow/game_state.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::flow {

uint32_t CreateSpwdTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kSpwdTag, sizeof(SpwdWork), kSpwdGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&SpwdTaskInit>(), GuestAddressOf<&SpwdTaskUpdate>(),
                                GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&SpwdTaskDraw>());
}

void SpwdTaskInit(SpwdWorkPtr work) {
  work->reserved = 0;
  // The delay shares its image word with the decision screen's base layer.
  work->frames_left = tasks::ScaleByFrameFactorToInt(*kDecisionBaseLayer);
}

void SpwdTaskUpdate(SpwdWorkPtr work) {
  // Counted in 64 bits: a wait saturated at the lowest value must not wrap
  // round to the highest.
  const int64_t left = static_cast<int64_t>(work->frames_left.get()) - 1;
  work->frames_left = static_cast<int32_t>(left < INT32_MIN ? INT32_MIN : left);
  if (left > 0) return;
  SignalStepDone(kSpwdReportedStep);
  tasks::KillCurrentTask();
}

// It shows nothing.
void SpwdTaskDraw(SpwdWorkPtr) {}

}  // namespace korvend::flow
