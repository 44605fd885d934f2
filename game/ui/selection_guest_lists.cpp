// What the entry selection, the ranking screen and the choice prompt
// register in the title image.

#include "game/ui/guest_lists.h"

#include "game/services/menu_entry_locks.h"
#include "game/ui/choice_prompt.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/image_constants_menu_select.h"
#include "game/ui/image_constants_prompt.h"
#include "game/ui/image_constants_ranking.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "game/ui/ranking_screen.h"
#include "game/services/online/online_operation_service.h"

namespace korvend::ui {

// Pairs host functions with their guest entries for three screens and the helpers they share. An
// entry written with GUEST_FUNCTION_AT states its guest address here, while GUEST_FUNCTION names
// the function alone. A stated address must stay with its function: swapping two of them would
// bind guest calls to the wrong code. The table is a local static, built once and shared by all
// later calls.
std::span<const GuestFunctionDef> SelectionGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821586E8, MenuResultScreenBusy),
      GUEST_FUNCTION_AT(0x82158738, HandleMenuResultTwo),
      GUEST_FUNCTION_AT(0x82158690, ResetMenuResult),
      GUEST_FUNCTION_AT(0x82158660, GetMenuResultPrimary),
      GUEST_FUNCTION_AT(0x82158670, GetMenuResultSecondary),
      GUEST_FUNCTION(GetMenuResultNumber),
      GUEST_FUNCTION(MenuClampSecondary),
      GUEST_FUNCTION(MenuEntryInput),
      GUEST_FUNCTION(MenuNumberInput),
      GUEST_FUNCTION(MenuNumberMax),
      GUEST_FUNCTION(services::IsUnlockItemLocked),
      GUEST_FUNCTION_AT(0x82158710, OpenMenuScreenService),
      GUEST_FUNCTION_AT(0x82158728, StopMenuScreenService),
      GUEST_FUNCTION_AT(0x82159580, MenuSelectScreenConstruct),
      GUEST_FUNCTION_AT(0x82159600, MenuSelectScreenDestruct),
      GUEST_FUNCTION(MenuSelectScreenDelete),
      GUEST_FUNCTION(MenuSelectScreenInit),
      GUEST_FUNCTION(MenuSelectScreenRun),
      GUEST_FUNCTION(MenuSelectScreenFinish),
      GUEST_FUNCTION(MenuSelectScreenDraw),
      GUEST_FUNCTION_AT(0x824FA7E8, InitMenuSelectScreenRow),
      GUEST_FUNCTION_AT(0x82501198, ExitMenuSelectScreen),
      GUEST_FUNCTION(RankingScreenDelete),
      GUEST_FUNCTION(RankingScreenInit),
      GUEST_FUNCTION(RankingScreenRun),
      GUEST_FUNCTION(RankingScreenFinish),
      GUEST_FUNCTION(RankingScreenDraw),
      GUEST_FUNCTION(RankingScreenMoveVertical),
      GUEST_FUNCTION(RankingScreenMoveHorizontal),
      GUEST_FUNCTION(RankingScreenCancel),
      GUEST_FUNCTION(RankingScreenConfirm),
      GUEST_FUNCTION_AT(0x82159250, ChoicePromptConstruct),
      GUEST_FUNCTION(ChoicePromptDelete),
      GUEST_FUNCTION(ChoicePromptInit),
      GUEST_FUNCTION(ChoicePromptRun),
      GUEST_FUNCTION(ChoicePromptFinish),
      GUEST_FUNCTION(ChoicePromptCheckAnswer),
      GUEST_FUNCTION(ChoiceMenuInit),
      GUEST_FUNCTION(ChoiceMenuRun),
      GUEST_FUNCTION(ChoiceMenuInput),
      GUEST_FUNCTION(ChoiceMenuFinish),
      GUEST_FUNCTION(ChoiceMenuDraw),
      GUEST_FUNCTION(ChoicePromptStart),
      GUEST_FUNCTION(ChoicePromptStop),
      GUEST_FUNCTION(ChoicePromptIsSuppressed),
      GUEST_FUNCTION(ChoicePromptGetChoice),
      GUEST_FUNCTION(ChoicePromptResetChoice),
      GUEST_FUNCTION_AT(0x824FA820, InitChoicePromptRow),
      GUEST_FUNCTION_AT(0x82501138, ExitChoicePrompt),
  };
  // The span only views the array and owns nothing. It stays valid after the return because the
  // array is static; a plain local would leave it dangling. Its length comes from the array type,
  // so a new entry needs no count changed elsewhere.
  return functions;
}

// Lists the globals of the same screens: live objects such as gMenuResult and gChoicePrompt beside
// the part names, formats, scales and class tables they use. The array holds addresses of the
// global objects, not copies, so whoever walks the span works on the very objects the screens
// read. Taking an address reads no value, so building the list does not depend on the globals
// having been filled. The pointers are const but what they point to is not, which lets a caller
// change the globals through them.
std::span<GuestGlobalBase* const> SelectionGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gMenuResult,
      &services::MenuEntryTable,
      &gMenuSelectScreen,
      &kMenuSelectBaseNode,
      &kMenuSelectLevelOneNode,
      &kMenuSelectLevelTwoNode,
      &kMenuSelectNumberNode,
      &kMenuSelectCursorNode,
      &kMenuSelectAnimations,
      &kMenuSelectLeaveAnimations,
      &kMenuSelectReturnAnimations,
      &kMenuSelectNumberStart,
      &kMenuSelectNumberEnd,
      &kMenuSelectItemPartA,
      &kMenuSelectLabelPartA,
      &kMenuSelectItemPartB,
      &kMenuSelectLabelPartB,
      &kMenuSelectArrowLeftPart,
      &kMenuSelectArrowRightPart,
      &kMenuSelectMarkerFormat,
      &kMenuSelectMarkerVariantFormat,
      &kMenuSelectMarkerSuffixes,
      &kMenuSelectLayer,
      &kMenuSelectRestingAlpha,
      &kMenuSelectAlphaScale,
      &MenuRowTable,
      &kMenuSelectScreenName,
      &kMenuSelectTextPanelName,
      &kMenuSelectScreenClass,
      &kRankingPartKeys,
      &kRankingTextBoxPartA,
      &kRankingTextBoxPartB,
      &kRankingMessagePartA,
      &kRankingMessagePartB,
      &kRankingLabelFormat,
      &kRankingNumberFormat,
      &kRankingStringFormat,
      &kRankingValueFormat,
      &kRankingEmptyValueFormat,
      &kRankingTotalFormat,
      &kRankingListScale,
      &kRankingLineSpacing,
      &kRankingAlphaFactor,
      &kRankingMessageScale,
      &kRankingCentring,
      &kRankingScreenClass,
      &gChoicePrompt,
      &kChoiceLinePart,
      &kChoiceTextPart,
      &kChoicePointPreset,
      &kChoiceTextScale,
      &kChoiceLineSpacing,
      &kChoiceLineFormat,
      &kChoicePromptName,
      &kChoiceStripName,
      &kGenericServiceName,
      &kChoicePromptClass,
      &kChoiceMenuClass,
  };
  // As with the functions, the array's static storage keeps the span valid for later use, and its
  // length follows the entries.
  return globals;
}

}  // namespace korvend::ui
