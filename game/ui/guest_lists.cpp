/*
 * Lists the front end's guest-callable functions and its guest globals in two static tables and
 * hands each out as a span. The tables do not depend on each other and share no state, so the two
 * accessors can be called in either order and any number of times. An item belongs to the
 * registered set only through its row here; defining it elsewhere does not add it.
 */
#include "game/ui/guest_lists.h"

#include "game/ui/active_user_setup.h"
#include "game/ui/array_elements.h"
#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ranking_service.h"
#include "game/ui/screen_operations.h"
#include "game/ui/shift_jis.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_draw.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_screen.h"
#include "game/ui/ui_text_members.h"
#include "game/ui/front_end_flags.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/option_counters.h"
#include "game/ui/shared_overlay_object.h"
#include "game/ui/image_constants_ui_icon.h"
#include "game/ui/ui_icon.h"

namespace korvend::ui {

// Rows come in two forms: one gives a fixed guest address, the other names the function alone.
// FrontEndManagerRun and UiScreenMoveAccepted have the second form and also fill slots of the
// class tables in image_constants_front_end.cpp. The addresses of StopGameOverlay and
// IsMenuLoadRequested are repeated in the comments of game_overlay.h and should be changed
// together with them. Rows are not sorted by address (0x8213C8E8 is followed by 0x8214A538 and
// then 0x8213C8D8), so a search must not assume ascending order.
std::span<const GuestFunctionDef> UiGuestFunctions() {
  // Has to stay static: the span returned below is only a pointer and a length, and an automatic
  // array would be gone by the time the caller reads it.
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
      GUEST_FUNCTION_AT(0x8214D110, ShiftJisToJis),
      GUEST_FUNCTION_AT(0x8213AC38, UiLabelSetConstruct),
      GUEST_FUNCTION_AT(0x8213ACC8, UiLabelSetDestruct),
      GUEST_FUNCTION_AT(0x8213DBA0, ConstructFrontEndAuxService),
      GUEST_FUNCTION_AT(0x821350A0, DestroyArrayElements),
      GUEST_FUNCTION_AT(0x82149EA0, RankingScreenConstruct),
      GUEST_FUNCTION_AT(0x82149F50, RankingScreenDestruct),
      GUEST_FUNCTION_AT(0x824F9F50, ConstructStartScreenService),
      GUEST_FUNCTION_AT(0x82500DA0, ExitStartScreenService),
      GUEST_FUNCTION_AT(0x824FA030, ConstructSecondScreenService),
      GUEST_FUNCTION_AT(0x82500DB0, ExitSecondScreenService),
      GUEST_FUNCTION_AT(0x824FA240, ConstructRankingService),
      GUEST_FUNCTION_AT(0x82500F70, ExitRankingService),
      GUEST_FUNCTION(UiScreenDelete),
      GUEST_FUNCTION(UiScreenMoveAccepted),
      GUEST_FUNCTION(UiScreenCancelSound),
      GUEST_FUNCTION(UiScreenConfirm),
      GUEST_FUNCTION(UiTextPanelDelete),
      GUEST_FUNCTION(UiTextPanelOpen),
      GUEST_FUNCTION(UiTextPanelRun),
      GUEST_FUNCTION(UiTextPanelFinish),
      GUEST_FUNCTION(UiTextPanelDraw),
      GUEST_FUNCTION(UiTextStripDelete),
      GUEST_FUNCTION(UiTextStripOpen),
      GUEST_FUNCTION(UiTextStripRun),
      GUEST_FUNCTION(UiTextStripFinish),
      GUEST_FUNCTION(UiTextStripDraw),
      GUEST_FUNCTION(UiLabelSetDelete),
      GUEST_FUNCTION(UiLabelSetOpen),
      GUEST_FUNCTION(UiLabelSetRun),
      GUEST_FUNCTION(UiLabelSetFinish),
      GUEST_FUNCTION(UiLabelSetDraw),
      GUEST_FUNCTION(ActiveUserSetupInit),
      GUEST_FUNCTION(ActiveUserSetupRun),
      GUEST_FUNCTION(RankingServiceDelete),
      GUEST_FUNCTION(RankingServiceInit),
      GUEST_FUNCTION(RankingServiceRun),
      GUEST_FUNCTION(RankingServiceFinish),
      GUEST_FUNCTION(RankingServiceDraw),
      GUEST_FUNCTION(OpcrTaskDraw),
      GUEST_FUNCTION(UiDrawSceneObject),
  };
  // The length is taken from the array's own bound, so adding or removing a row needs no separate
  // count.
  return functions;
}

// Pointers to the common base let globals of unrelated types share one list, variables and
// constants alike. Only the pointers are const: whoever walks the span reaches the real objects,
// not copies, and may change them.
std::span<GuestGlobalBase* const> UiGuestGlobals() {
  // Filling the array takes addresses and reads no values. The globals are defined in other source
  // files, and C++ sets no initialisation order between those and a caller elsewhere, so the
  // pointers should be followed only after static initialisation has finished.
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
      &gRankingService,
      &kPanelKindNodeNames,
      &PanelKindTable,
      &kPanelInitConstant,
      &kPanelHighlightNodes,
      &kPanelAnchorPart,
      &kUpperLeftPart,
      &kLowerRightPart,
      &kTextPanelFormat,
      &kDefaultPointValue,
      &kTextStripNode,
      &kArrowGap,
      &kArrowDisabledAlpha,
      &kArrowDepthCoordinate,
      &kArrowPointOffset,
      &kArrowNormalNode,
      &kArrowPulseNode,
      &kArrowLeftNode,
      &kArrowRightNode,
      &kArrowEnabledStart,
      &kArrowEnabledEnd,
      &kArrowDisabledStart,
      &kArrowDisabledEnd,
      &kArrowNudgeStart,
      &kArrowNudgeEnd,
      &kLabelSetMeasureNode,
      &kLabelSetMeasureLayer,
      &kLabelSetAnswerPart,
      &kLabelSetSmallLimit,
      &kLabelSetLargeLimit,
      &kLabelSetTextLayer,
      &kLabelSetRowFactor,
      &kLabelSetFormat,
      &kLabelSetAnswerFormat,
      &kLabelSetAnswerPrefix,
      &kLabelSetLine1,
      &kLabelSetLine2,
      &kLabelSetLine3,
      &kTextPanelName,
      &kTextStripName,
      &kStartScreenName,
      &kSecondScreenName,
      &kRankingServiceName,
      &kRankingScreenName,
      &kUiScreenClass,
      &kUiTextPanelClass,
      &kUiTextStripClass,
      &kUiLabelSetClass,
      &kActiveUserSetupClass,
      &kFrontEndAuxClass,
      &kRankingServiceClass,
  };
  // As with the functions, the static array outlives the call, so a caller may keep the span.
  return globals;
}

}  // namespace korvend::ui
