#include "game/ui/guest_lists.h"

#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_flags.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/option_counters.h"
#include "game/ui/shared_overlay_object.h"
#include "game/ui/image_constants_ui_icon.h"
#include "game/ui/ui_icon.h"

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
      GUEST_FUNCTION_AT(0x82158660, GetMenuResultPrimary),
      GUEST_FUNCTION_AT(0x82158670, GetMenuResultSecondary),
      GUEST_FUNCTION_AT(0x8214A6E8, IsMenuLoadRequested),
      GUEST_FUNCTION_AT(0x8213C9C8, FrontEndArmFlag),
      GUEST_FUNCTION_AT(0x8213C9E8, FrontEndIsInactive),
      GUEST_FUNCTION_AT(0x821377E8, ResetFrontEndSceneObject),
      GUEST_FUNCTION_AT(0x821392E8, UnlockGameItem),
      GUEST_FUNCTION_AT(0x821396E0, ApplyUnlockProgress),
      GUEST_FUNCTION_AT(0x82139560, CountGameEndAndUnlock),
      GUEST_FUNCTION_AT(0x82135F18, UiIconCreate),
      GUEST_FUNCTION_AT(0x82135F60, UiIconLoad),
      GUEST_FUNCTION_AT(0x82135FC8, UiIconSetVisible),
      GUEST_FUNCTION_AT(0x82135F50, UiIconAdvance),
      GUEST_FUNCTION_AT(0x82135F58, UiIconDraw),
      GUEST_FUNCTION_AT(0x82135FE0, UiIconReset),
  };
  return functions;
}

std::span<GuestGlobalBase* const> UiGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gFrontEndMode,
      &gFrontEndArmByte,
      &gStartScreenService,
      &gSecondScreenService,
      &gFrontEndManager,
      &gScreenServiceState,
      &gGameOverlayService,
      &gGameOverlayLoadWord,
      &kTimedScreenServiceClass,
      &kFrontEndManagerClass,
      &gSharedOverlayObject,
      &gMenuResult,
      &gMenuScreenService,
      &kUiIconNode,
      &kUiIconLayer,
  };
  return globals;
}

}  // namespace korvend::ui
