#include "game/ui/guest_lists.h"

#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"

namespace korvend::ui {

std::span<const GuestFunctionDef> UiGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8213C8E8, FrontEndManagerIsListed),
      GUEST_FUNCTION_AT(0x8214A538, StopGameOverlay),
      GUEST_FUNCTION_AT(0x8213C8D8, FrontEndManagerStop),
      GUEST_FUNCTION_AT(0x82140C80, CreateOpcrTask),
      GUEST_FUNCTION(CinematicTaskUpdate),
      GUEST_FUNCTION(TimedScreenInit),
      GUEST_FUNCTION(TimedScreenRun),
      GUEST_FUNCTION(FrontEndManagerRun),
  };
  return functions;
}

std::span<GuestGlobalBase* const> UiGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gFrontEndMode,
      &gStartScreenService,
      &gSecondScreenService,
      &gFrontEndManager,
      &gScreenServiceState,
      &gGameOverlayService,
      &kTimedScreenServiceClass,
      &kFrontEndManagerClass,
  };
  return globals;
}

}  // namespace korvend::ui
