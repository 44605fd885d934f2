#include "game/ui/guest_lists.h"

#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/shared_overlay_object.h"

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
      GUEST_FUNCTION_AT(0x821376A0, CreateSharedOverlayObject),
      GUEST_FUNCTION_AT(0x821376B0, AdvanceSharedOverlayObject),
      GUEST_FUNCTION_AT(0x82137718, DestroySharedOverlayObject),
      GUEST_FUNCTION_AT(0x82137728, DrawSharedOverlayObject),
      GUEST_FUNCTION_AT(0x821586E8, MenuResultScreenBusy),
      GUEST_FUNCTION_AT(0x82158738, HandleMenuResultTwo),
      GUEST_FUNCTION_AT(0x82158690, ResetMenuResult),
      GUEST_FUNCTION_AT(0x82158710, OpenMenuScreenService),
      GUEST_FUNCTION_AT(0x82158728, StopMenuScreenService),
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
      &gSharedOverlayObject,
      &gMenuResult,
      &gMenuScreenService,
  };
  return globals;
}

}  // namespace korvend::ui
