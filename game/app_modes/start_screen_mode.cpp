/*
 * Shows the start screen while the title's sprite packages load. Entry starts the showcase, the
 * service and the package requests, the frame handler waits for the last two, and exit stops what
 * entry began.
 */
#include "game/app_modes/mode_handlers.h"
#include "game/app_modes/title_packages.h"
#include "game/tasks/showcase_task.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_services.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterMode13(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&Mode13Frame>();
  record->exit_handler = GuestAddressOf<&Mode13Exit>();
  tasks::StartShowcase(record->current_mode, 0);
  ui::StartStartScreenService();
  // The sign-out that may have led here is now dealt with; left set, it would send the next mode
  // straight back.
  record->sign_out_byte = 0;
  RequestTitlePackages();
}

void Mode13Frame(AppModePtr record) {
  // A service that ends early still waits for the packages.
  if (AreTitlePackagesHeld() && !ui::IsStartScreenServiceListed()) RequestAppMode(record, kStagePlaybackMode);
}

void Mode13Exit(AppModePtr /*record*/) {
  tasks::KillChildTasks(tasks::TaskPtr());
  ui::StopStartScreenService();
  ui::FrontEndResetWords();
}

}  // namespace korvend::app_modes
