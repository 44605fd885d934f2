/*
 * Gathers the score area's guest-visible functions and globals into two static tables and hands
 * each out as a span. The tables hold no logic: they only name things defined in the headers
 * included above, so a new entry needs its header here as well. Neither accessor depends on the
 * other, and repeated calls return the same storage.
 */
#include "game/score/guest_lists.h"

#include "game/score/image_constants_score.h"
#include "game/score/image_constants_view.h"
#include "game/score/record_accessors.h"
#include "game/score/score_board_task.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/skwv_task.h"
#include "game/score/skwv_waves.h"
#include "game/score/holder_entries.h"
#include "game/score/msel_figures.h"
#include "game/score/object_holder_task.h"
#include "game/score/msel_model.h"
#include "game/score/msel_task.h"
#include "game/score/view_settings.h"
#include "game/score/image_constants_results.h"
#include "game/score/ranking_results.h"
#include "game/score/syrd_task.h"

namespace korvend::score {

// The class-table functions of the holder list and pool are listed here beside the task callbacks,
// because guest code reaches both kinds through addresses rather than by a direct host call. A
// function newly put into such a table with GuestSlot belongs in this list too, as HolderListNoOp
// and AllocHolderNode show.
std::span<const GuestFunctionDef> ScoreGuestFunctions() {
  // Static, because the returned span only points at the array and must outlive the call. Entries
  // in the _AT form state a fixed address next to the function; the others give the function
  // alone. The array's length is deduced, so adding a line is enough for the span to cover it.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82224880, GetPlayerBlockTens),
      GUEST_FUNCTION_AT(0x82224980, GetScoreBoardStatB),
      GUEST_FUNCTION_AT(0x82225F30, CreateScoreBoardTask),
      GUEST_FUNCTION_AT(0x822269F8, GetViewWidth),
      GUEST_FUNCTION_AT(0x82226A08, GetViewHeight),
      GUEST_FUNCTION_AT(0x82226A28, SetViewSize),
      GUEST_FUNCTION(InitScoreBoardTask),
      GUEST_FUNCTION(UpdateScoreBoardTask),
      GUEST_FUNCTION(ExitScoreBoardTask),
      GUEST_FUNCTION(DrawScoreBoardTask),
      GUEST_FUNCTION_AT(0x82225C28, StoreRankingEntry),
      GUEST_FUNCTION_AT(0x82224D20, EnterRanking),
      GUEST_FUNCTION(InitSyrdTask),
      GUEST_FUNCTION(UpdateSyrdTask),
      GUEST_FUNCTION(CreateSkwvTask),
      GUEST_FUNCTION(InitSkwvTask),
      GUEST_FUNCTION(UpdateSkwvTask),
      GUEST_FUNCTION(ExitSkwvTask),
      GUEST_FUNCTION(DrawSkwvTask),
      GUEST_FUNCTION(SkwvNoOp),
      GUEST_FUNCTION(AllocSkwvNodeThunk),
      GUEST_FUNCTION(FreeSkwvNode),
      GUEST_FUNCTION(DeleteSkwvContainer),
      GUEST_FUNCTION(ResetSkwvPool),
      GUEST_FUNCTION(SpawnSkwvWave),
      GUEST_FUNCTION(FindSkwvOverlap),
      GUEST_FUNCTION(GetSkwvElementOwner),
      GUEST_FUNCTION(UpdateMselModel),
      GUEST_FUNCTION_AT(0x82227AE8, CreateMselTask),
      GUEST_FUNCTION(InitMselTask),
      GUEST_FUNCTION(UpdateMselTask),
      GUEST_FUNCTION(ExitMselTask),
      GUEST_FUNCTION(DrawMselTask),
      GUEST_FUNCTION(UpdateMselMainFigure),
      GUEST_FUNCTION(UpdateMselSideFigure),
      GUEST_FUNCTION_AT(0x82231800, CreateObjectHolderTask),
      GUEST_FUNCTION(InitObjectHolderTask),
      GUEST_FUNCTION(UpdateObjectHolderTask),
      GUEST_FUNCTION(DrawObjectHolderTask),
      GUEST_FUNCTION(ExitObjectHolderTask),
      GUEST_FUNCTION(HolderListNoOp),
      GUEST_FUNCTION(AllocHolderNode),
      GUEST_FUNCTION(FreeHolderNode),
      GUEST_FUNCTION(DeleteHolderEntryList),
      GUEST_FUNCTION(DeleteHolderEntryPool),
      GUEST_FUNCTION(ResetHolderNodePool),
  };
  return functions;
}

// The const applies to the pointers, not to what they point at: a caller cannot swap an entry
// through the span but can still change the global behind it. This matters because the list mixes
// constants with working state such as gViewSettings and gObjectHolderTask.
std::span<GuestGlobalBase* const> ScoreGuestGlobals() {
  // Holds addresses, not copies, so each entry stays the one object the rest of the score code
  // uses.
  static GuestGlobalBase* const globals[] = {
      &gViewSettings,
      &DisplayModeTable,
      &kInitialWidthScale,
      &kInitialHeightScale,
      &kChainTime,
      &kChainTimerFloor,
      &kSlowChainFactor,
      &kChainGaugeAmount,
      &kScaledScoreFactor,
      &kScaledScoreBias,
      &kScaledScoreThreshold,
      &kScoreObjectLayer,
      &kScoreFullAlpha,
      &kAppearPair,
      &kLoopPair,
      &kVanishPair,
      &kChainPlateNode,
      &kChainResultNode,
      &kChainDigitTierNodes,
      &kChainFlashTierNodes,
      &kChainDigitNames,
      &kChainDigitLayouts,
      &kChainDigitSpacing,
      &kChainFadeThreshold,
      &kChainFadeFactor,
      &kLevelLampNodes,
      &kScoreOverlayPosition,
      &kScoreOverlayLayer,
      &kScoreOverlayFormat,
      &kScoreDigitSprites,
      &kStageIconBaseX,
      &kStageIconTable,
      &kScoreMarkerNodes,
      &kScoreMarkerLowestZ,
      &kPartnerRequestIds,
      &kDefaultShortText,
      &kSyrdFirstCycleDelay,
      &kSyrdCollectionTimeout,
      &kSyrdKeepAliveTimeout,
      &kSyrdCyclePeriod,
      &kSkwvContainerClass,
      &kSkwvMaxRadius,
      &kSkwvGrowth,
      &kSkwvEffectScale,
      &kSkwvStageScale,
      &kSkwvTiltAngle,
      &kMselChoiceTime,
      &kMselUnit,
      &MselTypeTable,
      &MselVariantWords,
      &MselIdleChannels,
      &kMselBase,
      &kMselStep,
      &kMselFullTurn,
      &kMselRate,
      &kMselAngleUnit,
      &MselMainFigureAnimations,
      &MselSideFigureAnimations,
      &MselVariantParts,
      &MselItemNodes,
      &SceneSharedPairs,
      &MselContextCodes,
      &kMselViewAngle,
      &kMselBackdropScale,
      &kMselCaptionScale,
      &kMselCaptionAlpha,
      &kMselCaptionPart,
      &kMselCaptionFormat,
      &HolderLevelNodes,
      &HolderLevelZeroPair,
      &kHolderBase,
      &kHolderEntryListClass,
      &kHolderEntryPoolClass,
      &gObjectHolderTask,
  };
  return globals;
}

}  // namespace korvend::score
