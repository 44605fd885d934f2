/*
 * Counts frames down in a task's work area and then signals a game step as done, once. Creating
 * the task fills in the step and the wait taken from the shared delays; the update handler does
 * the rest, one frame per call. The task does not end itself after the report.
 */
#include "game/figures/step_signal_tasks.h"

#include "game/flow/game_state.h"
#include "game/tasks/task_manager.h"
#include "generated/default/be.h"
#include "generated/default/function_table.h"
#include "generated/default/record_layout.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

constexpr int32_t kStepSignalTaskGroup = 2;
constexpr int32_t kVariantCount = 4;
constexpr int32_t kReported = -1;

struct StepSignalWork {
  be_i32 step;
  be_i32 frames_left;  // kReported once the step was reported
};
KORVEND_RECORD_SIZE(StepSignalWork, 8);

uint32_t Ready(tasks::TaskPtr record, const char* what, int32_t step, int32_t frames) {
  if (!record) {
    VELA_LOG("figures", spdlog::level::err, "{}: no task record for step {}", what, step);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, GuestAddressOf<&StepSignalTaskUpdate>(), none, none);
  StepSignalWork& work = *GuestRecord<StepSignalWork>(tasks::GetTaskWorkArea(record));
  work.step = step;
  // Every negative wait becomes kReported. Stored as it is, -5 would pass both tests in the update
  // and be reported at once.
  work.frames_left = frames < 0 ? kReported : frames;
  return 1;
}

}  // namespace

// The delay is read when a task is created, so changing it does not affect a task already waiting.
StepSignalDelays& GetStepSignalDelays() {
  static StepSignalDelays delays;
  return delays;
}

uint32_t CreateVariantDisplayTask(int32_t variant) {
  if (variant < 0 || variant >= kVariantCount) return 0;
  return Ready(tasks::CreateTask(kVariantDisplayTaskId, sizeof(StepSignalWork), kStepSignalTaskGroup),
               "CreateVariantDisplayTask", kVariantDisplayStep, GetStepSignalDelays().variant_display);
}

void StepSignalTaskUpdate(uint32_t work_address) {
  StepSignalWork& work = *GuestRecord<StepSignalWork>(work_address);
  if (work.frames_left == kReported) return;
  // A wait of 2 counts down in two updates and reports in the third; a wait of 0 reports in the
  // first.
  if (work.frames_left > 0) {
    work.frames_left = work.frames_left - 1;
    return;
  }
  flow::SignalStepDone(work.step);
  // Stops later updates from signalling the step again.
  work.frames_left = kReported;
}

}  // namespace korvend::figures
