/*
 * Gathers the figures area's functions and globals into two tables and hands each out as a span.
 * Both tables are function-local statics, so each exists once and repeated calls return the same
 * storage. Neither has an end marker; the span carries the length, which comes from the array
 * itself. Nothing is registered by these calls: a caller has to walk the spans for that.
 */
#include "game/figures/guest_lists.h"

#include "game/figures/brmv_points.h"
#include "game/figures/brmv_task.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/composer/mirrored_layer_pass.h"
#include "game/figures/composer/sprite_layer_pass.h"
#include "game/figures/draw_pass_switches.h"
#include "game/figures/image_constants_brmv.h"
#include "game/figures/image_constants_figure_data.h"
#include "game/figures/image_constants_pose.h"
#include "game/figures/rig_data/sprite_rig_data.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/figures/pose/pose_records.h"
#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/step_signal_tasks.h"
#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/panel_board_activity.h"
#include "game/figures/activities/score_rank_activity.h"
#include "game/figures/activities/stage_result_activity.h"

namespace korvend::figures {

// Two forms of entry are mixed. GUEST_FUNCTION_AT pairs the function with a guest address, either
// a literal (0x8220D0C0 for CreateBrmvTask) or a named constant (kRigAnimRequestRow for
// InitRigAnimRequestRow), while GUEST_FUNCTION takes the function alone.
std::span<const GuestFunctionDef> FiguresGuestFunctions() {
  // The entries are not sorted by address: RunFrameComposer at 0x8220D950 stands before
  // RunComposerStep at 0x8220D518, and CreateVariantDisplayTask, with the lowest literal address,
  // 0x8220CAF8, comes near the end. A search by address therefore cannot stop early or halve the
  // range.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8220D0C0, CreateBrmvTask),
      GUEST_FUNCTION(InitBrmvTask),
      GUEST_FUNCTION(UpdateBrmvTask),
      GUEST_FUNCTION(GetBrmvPointPosition),
      GUEST_FUNCTION(GetBrmvGroupPointPosition),
      // The game also calls it InitDrawPassSwitches.
      GUEST_FUNCTION_AT(0x8220D140, ResetStageReferences),
      // The game also calls it ReleaseSlotBankForward.
      GUEST_FUNCTION_AT(0x8220D1D0, ReleaseStageReference),
      // The game also calls it SetSelectionSceneByte.
      GUEST_FUNCTION_AT(0x8220D1E8, SetBrmvModeByte),
      // The game also calls it SetDrawPassEnabled.
      GUEST_FUNCTION(SetBrmvFlagByte),
      // The game also calls it DrawOverlayPassOne.
      GUEST_FUNCTION_AT(0x8220D1F8, RenderMirroredLayerPass),
      // The game also calls them RunOverlayPasses and RunFramePrePasses.
      GUEST_FUNCTION_AT(0x8220D950, RunFrameComposer),
      // The game also calls it RunOverlayPass, RunFramePrePass and DrawPhaseDispatcher.
      GUEST_FUNCTION_AT(0x8220D518, RunComposerStep),
      GUEST_FUNCTION(DrawSpriteLayerPass),
      // The game also calls it LoadSpriteRigData.
      GUEST_FUNCTION(BeginSpriteRigDataLoad),
      GUEST_FUNCTION(IsSpriteRigDataLoading),
      // The game also calls it UnloadSpriteRigData.
      GUEST_FUNCTION(ShutdownPosedFigures),
      // The game also calls them AcquireRigResource, ReleaseRigResource and OnRigResourceLoaded.
      GUEST_FUNCTION(LoadRigAnimFile),
      GUEST_FUNCTION(ReleaseRigAnimFile),
      GUEST_FUNCTION(OnRigAnimFileLoaded),
      // The game also calls it OnRigAnimationLoaded.
      GUEST_FUNCTION(OnRigDescLoaded),
      GUEST_FUNCTION(LookupRigAnimation),
      GUEST_FUNCTION_AT(kRigAnimRequestRow, InitRigAnimRequestRow),
      GUEST_FUNCTION_AT(kRigDescRequestRow, InitRigDescRequestRow),
      GUEST_FUNCTION_AT(kRigAnimRequestStub, ReleaseRigAnimRequestStub),
      GUEST_FUNCTION_AT(kRigDescRequestStub, ReleaseRigDescRequestStub),
      GUEST_FUNCTION(InitSpriteRigTask),
      GUEST_FUNCTION(UpdateSpriteRigTask),
      GUEST_FUNCTION(ExitSpriteRigTask),
      GUEST_FUNCTION(DrawSpriteRigTask),
      GUEST_FUNCTION_AT(0x8220DA78, StartTask47Entry),
      GUEST_FUNCTION_AT(0x8220DB70, MarkTask47Entry),
      GUEST_FUNCTION(CreateKeyedActivityTask),
      GUEST_FUNCTION(InitKeyedActivityTask),
      GUEST_FUNCTION(UpdateKeyedActivityTask),
      GUEST_FUNCTION(ExitKeyedActivityTask),
      GUEST_FUNCTION(DrawKeyedActivityTask),
      GUEST_FUNCTION(StartTimedItemBoardActivity),
      GUEST_FUNCTION(StartItemBoardActivity),
      GUEST_FUNCTION(InitItemBoardActivity),
      GUEST_FUNCTION(UpdateTimedItemBoard),
      GUEST_FUNCTION(UpdateItemBoardActivity),
      GUEST_FUNCTION(ExitItemBoardActivity),
      GUEST_FUNCTION(DrawItemBoardActivity),
      GUEST_FUNCTION(StartStageResultActivity),
      GUEST_FUNCTION(InitStageResultActivity),
      GUEST_FUNCTION(UpdateStageResultActivity),
      GUEST_FUNCTION(ExitStageResultActivity),
      GUEST_FUNCTION(DrawStageResultActivity),
      GUEST_FUNCTION(StartPanelBoardActivity),
      GUEST_FUNCTION(InitPanelBoardActivity),
      GUEST_FUNCTION(UpdatePanelBoardActivity),
      GUEST_FUNCTION(ExitPanelBoardActivity),
      GUEST_FUNCTION(DrawPanelBoardActivity),
      GUEST_FUNCTION(StartScoreRankActivity),
      GUEST_FUNCTION(InitScoreRankActivity),
      GUEST_FUNCTION(UpdateScoreRankActivity),
      GUEST_FUNCTION(ExitScoreRankActivity),
      GUEST_FUNCTION(DrawScoreRankActivity),
      GUEST_FUNCTION_AT(0x8220CAF8, CreateVariantDisplayTask),
      GUEST_FUNCTION(StepSignalTaskUpdate),
  };
  // The array has to be static: a span holds just a pointer and a length, so an automatic array
  // would be gone before the caller read it. A new entry changes the length by itself, with no
  // count to update.
  return functions;
}

// The entries point to the common base, so globals of different types fit in one table, such as
// the single float kPoseEpsilon and the matrices of BindMatrixTable. Pointers also keep each
// object whole, with its own WriteInitialValue, where copies into base objects would cut that off.
// The const covers the pointers alone: a caller cannot swap an entry but can change the global
// behind it.
std::span<GuestGlobalBase* const> FiguresGuestGlobals() {
  // SpriteRigKindTable, RigSkeletonTables and BindMatrixTable put guest addresses inside their own
  // initial values, worked out from address() in WriteInitialValue. Their addresses must therefore
  // be settled before the initial values are written. In BindMatrixTable, for example, sets[0] is
  // the table's address plus the offset of matrices.
  static GuestGlobalBase* const globals[] = {
      &gBrmvPointTable, &gDrawPassSwitches, &gComposerPassTimes,
      &kBrmvParamTable, &kSpriteLayerFilter, &kMirrorPassClearAlpha,
      &gPoseSolverState, &kPoseTimeEpsilon, &kPoseEpsilon, &kPoseRigBindWord, &kPoseTriangleFactor, &kPoseRigAllocTag,
      &gSpriteRigModule, &RigAnimFileNameFormat, &RigDescFileNameFormat, &RigAnimNameFileName,
      &RigFloatUnset, &RigAnimScaleA, &RigAnimScaleB, &kRigSolverNodeTable, &kRigPosePoolAllocTag,
      &RigAnimCommandTable, &SpriteRigKindTable, &ScreenMarginFactor, &RigSkeletonTables,
      &RigGroundLift, &RigGroundScale, &BindMatrixTable,
      &kActivityHandlerTable, &kActivityMarkerNodeNames, &kActivityMarkerDescriptors, &kActivityAnimLabels,
      &ActivityCentreAnimTable, &kMarkerAnimIdle, &kMarkerAnimLighting, &kMarkerAnimLit, &kMarkerAnimReplayAlt,
      &kMarkerAnimReplay30, &kLayoutAnimDefault, &kLayoutAnimKey2, &kCentreNodeName, &kCentreShownNodes,
      &kCentreVariantNodeNames, &kMenuMarker30Node, &kReplayMarker30Node, &kPanelBankD, &kMarkerDescLastFloat,
      &kReplayMarkerDescLastFloat, &kActivityHoldTime, &kCentreVolumeMasked, &kCentreVolumeNormal,
      &kMenuSelectionTable,
      &kTallyRatioScale, &kActivityTallyAThresholds, &kActivityTallyBThresholds, &kActivityTimeLimits,
      &kStageResultDelayTime, &kStageResultDisplayTime, &kStageResultThresholdA, &kStageResultThresholdB,
      &kStageResultThresholdC,
      &kPanelBank, &kStageResultOutroLead, &kResultPanelLabels, &kStageResultPanels, &kPanelBoardPanels,
      &kPanelFormatScore, &kPanelFormatTally, &kPanelFormatTimeMajor, &kPanelFormatTimeMinor,
      &kStageBoardPartNames, &kStageBoardFallbackXY, &kStageBoardItemLayer, &kPanelESprites, &kPanelEItemX,
      &kPanelEItemY,
      &kPanelPartNames, &kPanelFallbackXY, &kColumnItemX, &kColumnItemY, &kExtraNumberXY, &kGradeSignSprites,
      &kPanelSeparatorSprites, &kTimeMinuteScale, &kTimeFractionScale,
      &kResultCountdownC, &kPanelBoardLeadTime, &kPanelBoardEndThreshold, &kRevealNodes,
      &kScoreRankNodes, &kScoreRankLayer, &kAwardSprites, &kAwardsPartName, &kAwardAlphaScale, &kAwardHighlightOffset,
      &kAwardColumnStep, &kAwardRowStep,
  };
  // Defining a constant does not put it in this span; it needs an entry of its own above.
  return globals;
}

}  // namespace korvend::figures
