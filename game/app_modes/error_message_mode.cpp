/*
 * Keeps the error mode open for as long as its message task lives. Entry creates the task, the
 * frame handler requests the next mode once it is gone, and exit resets the request and status the
 * task started from.
 */
#include "game/app_modes/mmie_task.h"
#include "game/app_modes/mode_handlers.h"
#include "game/flow/input_state_block.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterErrorMessageMode(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&ErrorMessageModeFrame>();
  record->exit_handler = GuestAddressOf<&ErrorMessageModeExit>();
  CreateMmieTask();
  record->mode_byte = 0;
}

// The message task is the mode's only child.
void ErrorMessageModeFrame(AppModePtr record) {
  if (!tasks::IsFirstChildAlive(tasks::TaskPtr())) RequestAppMode(record, kPassToTitleMode);
}

void ErrorMessageModeExit(AppModePtr /*record*/) {
  // MmieTaskInit reads both values, so zeroing them on the way out keeps this error's code and
  // status from reaching a later message.
  render::LatchForcedModeRequest(0);
  flow::SetSystemStatusCode(0);
  tasks::KillChildTasks(tasks::TaskPtr());
}

}  // namespace korvend::app_modes
