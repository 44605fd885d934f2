#include "game/app_modes/mode_handlers.h"

#include "game/flow/game_sequence_task.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_services.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterGameplayMode(AppModePtr record) {
  tasks::KillChildTasks(tasks::TaskPtr());
  record->frame_handler = GuestAddressOf<&GameplayModeFrame>();
  record->exit_handler = GuestAddressOf<&GameplayModeExit>();
  flow::CreateGameSequenceTask();
  record->mode_byte = 0;
}

void GameplayModeFrame(AppModePtr record) {
  if (!flow::IsGameSequenceAlive()) RequestAppMode(record, kPackageWaitMode);
}

// Leaving for the title (the frame's request) with the front-end manager
// running, or, after a sign-out, for the start screen without it.
void GameplayModeExit(AppModePtr record) {
  if (record->sign_out_byte) {
    RequestAppMode(record, kStartScreenMode);
  } else {
    ui::FrontEndManagerStart();
  }
}

}  // namespace korvend::app_modes
