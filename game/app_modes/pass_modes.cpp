/*
 * Forwards from one mode to another: entry installs the handlers, and the first frame requests the
 * successor. Modes 8 and 9 go to 1, which goes on to 5.
 */
#include "game/app_modes/mode_handlers.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {

void EnterPassToMode5(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&PassToMode5Frame>();
  // These modes start no task or service, so leaving them needs no clean-up.
  record->exit_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  record->mode_byte = 0;
}

void PassToMode5Frame(AppModePtr record) { RequestAppMode(record, kPackageWaitMode); }

void EnterPassToMode1(AppModePtr record) {
  record->frame_handler = GuestAddressOf<&PassToMode1Frame>();
  record->exit_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  record->mode_byte = 0;
}

void PassToMode1Frame(AppModePtr record) { RequestAppMode(record, kPassToTitleMode); }

}  // namespace korvend::app_modes
