// What the pause menu registers in the title image.

#include "game/ui/guest_lists.h"

#include "game/ui/image_constants_pause.h"
#include "game/ui/pause_menu.h"

namespace korvend::ui {

// The table is static, so the returned span stays valid after the call. The first six entries tie
// a function to a fixed guest address; the others give none. ExitPauseMenu has to be known by
// guest address, since InitPauseMenu hands that address to atexit.
std::span<const GuestFunctionDef> PauseGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821434E0, StartControllerService),
      GUEST_FUNCTION_AT(0x821434F8, StopControllerService),
      GUEST_FUNCTION_AT(0x82143A08, PauseMenuRun),
      GUEST_FUNCTION_AT(0x821440D8, ConstructPauseMenu),
      GUEST_FUNCTION_AT(0x824FA110, InitPauseMenu),
      GUEST_FUNCTION_AT(0x82500E88, ExitPauseMenu),
      GUEST_FUNCTION(PauseMenuInit),
      GUEST_FUNCTION(PauseMenuFinish),
      GUEST_FUNCTION(PauseMenuDelete),
      GUEST_FUNCTION(PauseWindowInit),
      GUEST_FUNCTION(PauseWindowRun),
      GUEST_FUNCTION(PauseWindowFinish),
      GUEST_FUNCTION(PauseWindowDraw),
      GUEST_FUNCTION(PauseWindowDelete),
      GUEST_FUNCTION(OpenPauseWindow),
      GUEST_FUNCTION(ClosePauseWindow),
      GUEST_FUNCTION(ChoosePauseItem),
      GUEST_FUNCTION(PauseWindowInput),
  };
  return functions;
}

// Holds pointers, not copies, so the globals remain owned by the files that define them;
// gPauseMenu is defined in pause_menu.cpp. The array is static for the same reason as the function
// table: the span only refers to it.
std::span<GuestGlobalBase* const> PauseGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gPauseMenu,          &kPauseMenuName,    &kPauseWindowName,  &kPauseDisplayName, &kPauseDialogName,
      &kPauseFirstLinePart, &kPauseLastLinePart, &kPauseColumnPart, &kPauseTextScale,   &kPauseLineSpacing,
      &kPauseItemFormat,    &kPauseMenuClass,   &kPauseWindowClass,
  };
  return globals;
}

}  // namespace korvend::ui
