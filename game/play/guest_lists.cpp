/*
 * Lists the functions that the play area registers, and an empty list of globals.
 */
#include "game/play/guest_lists.h"

#include "game/play/task47_entries.h"
#include "game/play/step_signal_tasks.h"

namespace korvend::play {

std::span<const GuestFunctionDef> PlayGuestFunctions() {
  // Static because the returned span only points at the array, which must outlive the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8220DA78, StartTask47Entry),
      GUEST_FUNCTION_AT(0x8220DB70, MarkTask47Entry),
      GUEST_FUNCTION_AT(0x8220CAF8, CreateVariantDisplayTask),
      GUEST_FUNCTION(StepSignalTaskUpdate),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PlayGuestGlobals() { return {}; }

}  // namespace korvend::play
