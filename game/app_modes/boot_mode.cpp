/*
 * Runs boot as a wait on one load task: entry starts it, the frame handler polls it, and its end
 * requests the next mode, chosen by the scene byte. Exit then clears the children before it idles,
 * so none is left running during the pause.
 */
#include "game/app_modes/mode_handlers.h"

#include "game/flow/timed_effects.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterStageControllerMode(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&StageControllerModeFrame>();
  record->exit_handler = GuestAddressOf<&StageControllerModeExit>();
  record->mode_timer = kShortModeTimer;
  tasks::CreateStartupLoadTask();
}

void StageControllerModeFrame(AppModePtr record) {
  flow::HoldTimedEffectBlink(1);
  // While the load task lives, the frame ends here, after the blink hold has been renewed and
  // before any mode is requested.
  if (tasks::IsFirstChildAlive(tasks::TaskPtr())) return;
  RequestAppMode(record, camera::IsSceneByteSet() ? kPassToModeOneMode : kStartScreenMode);
}

void StageControllerModeExit(AppModePtr /*record*/) {
  tasks::KillChildTasks(tasks::TaskPtr());
  tasks::IdleForFrames(kBootExitIdleFrames);
}

}  // namespace korvend::app_modes
