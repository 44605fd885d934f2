/*
 * Gathers what the application modes register into two static tables, one of functions with their
 * guest addresses and one of pointers to globals. Each accessor hands out a view of its own table
 * and copies nothing, so a caller walks the entries in place.
 */
#include "game/app_modes/guest_lists.h"

#include "game/app_modes/activity_pairs.h"
#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/app_mode_task.h"
#include "game/app_modes/image_constants_mmie.h"
#include "game/app_modes/mmie_task.h"
#include "game/app_modes/mode_handlers.h"

namespace korvend::app_modes {

// The mode table stores enter handlers as plain numbers, so their addresses here must agree with
// kEnterHandlers. For example, mode 7 holds 0x821E1BA0 there, and the entry for EnterGameplayMode
// has to carry the same value, or entering mode 7 would miss it. A handler that several modes
// share is listed once: EnterPassToMode1 serves modes 8 and 9.
std::span<const GuestFunctionDef> AppModesGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821E1858, GetAppMode),
      GUEST_FUNCTION_AT(0x821E1868, GetAppModeWaitingByte),
      GUEST_FUNCTION_AT(0x821E1878, GetAppModeByte),
      GUEST_FUNCTION_AT(0x821E1A18, CreateAppModeTask),
      GUEST_FUNCTION_AT(0x821E0D60, AppModeTaskInit),
      GUEST_FUNCTION_AT(0x821E1888, AppModeTaskUpdate),
      GUEST_FUNCTION_AT(0x821E0DF0, AppModeTaskExit),
      GUEST_FUNCTION_AT(0x821E0E28, AppModeTaskDraw),
      GUEST_FUNCTION_AT(0x821E0CB0, AppModeEventListener),
      GUEST_FUNCTION_AT(0x821E0ED0, CheckForcedModeChange),
      GUEST_FUNCTION_AT(0x821E0E50, AppModeTestStartPress),
      GUEST_FUNCTION_AT(0x821E0E48, AppModeEmptyHandler),
      // The error-message task.
      GUEST_FUNCTION_AT(0x821E22B8, CreateMmieTask),
      GUEST_FUNCTION_AT(0x821E1E28, MmieTaskInit),
      GUEST_FUNCTION_AT(0x821E1EC0, MmieTaskUpdate),
      GUEST_FUNCTION_AT(0x821E1ED0, MmieTaskDraw),
      // The mode handlers.
      GUEST_FUNCTION_AT(0x821E1A80, EnterStageControllerMode),
      GUEST_FUNCTION_AT(0x821E1058, StageControllerModeFrame),
      GUEST_FUNCTION_AT(0x821E10D0, StageControllerModeExit),
      GUEST_FUNCTION_AT(0x821E1C98, EnterPassToMode5),
      GUEST_FUNCTION_AT(0x821E1550, PassToMode5Frame),
      GUEST_FUNCTION_AT(0x821E1BF8, EnterPassToMode1),
      GUEST_FUNCTION_AT(0x821E1480, PassToMode1Frame),
      GUEST_FUNCTION_AT(0x821E1AA8, EnterStagePlaybackMode),
      GUEST_FUNCTION_AT(0x821E1108, StagePlaybackModeFrame),
      GUEST_FUNCTION_AT(0x821E1240, KillChildrenModeExit),
      GUEST_FUNCTION_AT(0x821E1B08, EnterPackageWaitMode),
      GUEST_FUNCTION_AT(0x821E1248, PackageWaitModeFrame),
      GUEST_FUNCTION_AT(0x821E1390, PackageWaitModeExit),
      GUEST_FUNCTION_AT(0x821E1BA0, EnterGameplayMode),
      GUEST_FUNCTION_AT(0x821E13B8, GameplayModeFrame),
      GUEST_FUNCTION_AT(0x821E1400, GameplayModeExit),
      GUEST_FUNCTION_AT(0x821E1C48, EnterErrorMessageMode),
      GUEST_FUNCTION_AT(0x821E14C8, ErrorMessageModeFrame),
      GUEST_FUNCTION_AT(0x821E1518, ErrorMessageModeExit),
      GUEST_FUNCTION_AT(0x821E1CE8, EnterMode13),
      GUEST_FUNCTION_AT(0x821E1598, Mode13Frame),
      GUEST_FUNCTION_AT(0x821E1620, Mode13Exit),
      GUEST_FUNCTION_AT(0x821E1D98, EnterFrontEndTaskMode),
      GUEST_FUNCTION_AT(0x821E1650, FrontEndTaskModeFrame),
      GUEST_FUNCTION_AT(0x821E1E00, EnterForwardModeB),
      GUEST_FUNCTION_AT(0x821E1780, ForwardModeBFrame),
      GUEST_FUNCTION_AT(0x821E1DB8, EnterForwardModeA),
      GUEST_FUNCTION_AT(0x821E16D0, ForwardToMode13Frame),
      GUEST_FUNCTION_AT(0x821E1830, ForwardModeExit),
  };
  // The span points into the array, which is static for that reason; with a plain local the view
  // would dangle as soon as the function returned.
  return functions;
}

// Pointers to the common base let globals of different types, such as the float pen position and
// the character block of message texts, share one list. The pointers themselves are const, while
// the globals they lead to stay writable through them.
std::span<GuestGlobalBase* const> AppModesGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gAppModeRecord,
      &AppModeTable,
      // The error-message task and the activity pairs.
      &ActivityPairTable,
      &kMmiePenX,
      &kMmiePenY,
      &kMmieDismissFrames,
      &kMmieMessageTexts,
  };
  return globals;
}

}  // namespace korvend::app_modes
