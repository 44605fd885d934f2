#include "game/app_modes/mode_handlers.h"
#include "game/tasks/task_manager.h"
#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_services.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {
namespace {

void ForwardToStartScreen(AppModePtr record) {
  RequestAppMode(record, kStartScreenMode);
  ui::FrontEndManagerStop();
}

}  // namespace

void EnterFrontEndTaskMode(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&FrontEndTaskModeFrame>();
  record->exit_handler = GuestAddressOf<&KillChildrenModeExit>();
  ui::CreateOpcrTask();
}

void FrontEndTaskModeFrame(AppModePtr record) {
  if (record->sign_out_byte) {
    ForwardToStartScreen(record);
  } else if (!ui::IsCinematicTaskAlive()) {
    RequestAppMode(record, kPackageWaitMode);
  }
}

void EnterForwardModeB(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&ForwardModeBFrame>();
  record->exit_handler = GuestAddressOf<&ForwardModeExit>();
}

// Nothing starts the second screen on the way here, so the forward happens
// at the mode's first frame.
void ForwardModeBFrame(AppModePtr record) { ForwardToStartScreen(record); }

void EnterForwardModeA(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&ForwardToMode13Frame>();
  record->exit_handler = GuestAddressOf<&ForwardModeExit>();
}

void ForwardToMode13Frame(AppModePtr record) { ForwardToStartScreen(record); }

// Stopping the second screen too leaves no screen service behind, whichever
// road led here.
void ForwardModeExit(AppModePtr /*record*/) {
  tasks::KillChildTasks(tasks::TaskPtr());
  ui::StopSecondScreenService();
}

}  // namespace korvend::app_modes
