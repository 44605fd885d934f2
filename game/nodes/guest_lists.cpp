/*
 * Supplies the two lists through which the node manager's functions and shared objects are
 * registered. Both are static arrays handed out as spans, so the receiver gets a view of them and
 * not a copy. The second list gathers objects that are defined across the node sources, among them
 * gChildTemplate and all the combat, launch and motion constants.
 */
#include "game/nodes/guest_lists.h"

#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data.h"
#include "game/nodes/child_template.h"
#include "game/nodes/node_drawing.h"
#include "game/nodes/node_manager_task.h"

namespace korvend::nodes {

// Rows made with GUEST_FUNCTION_AT state an address ahead of the function, either as a literal or
// as a named constant; the other rows give the function alone. An address belongs to the function
// beside it, so the two have to move as a pair.
std::span<const GuestFunctionDef> NodesGuestFunctions() {
  // Static because a span holds just a pointer and a length: an ordinary local array would end
  // with the call and leave the span dangling. The language builds the array once, on the first
  // call, even when several threads arrive together, and later calls return the same rows.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821C8138, CreateNodeManagerTask),
      GUEST_FUNCTION(InitNodeManagerTask),
      GUEST_FUNCTION(UpdateNodeManagerTask),
      GUEST_FUNCTION(ExitNodeManagerTask),
      GUEST_FUNCTION(DrawNodeManagerTask),
      GUEST_FUNCTION_AT(0x821BAE90, DrawNode),
      GUEST_FUNCTION(IgnoreNodeListCall),
      GUEST_FUNCTION(AllocateNodeElement),
      GUEST_FUNCTION(ReleaseNodeElement),
      GUEST_FUNCTION(DeleteNodeContainer),
      GUEST_FUNCTION(DeleteNodeListBase),
      GUEST_FUNCTION(ResetNodePool),
      GUEST_FUNCTION(OnTask7NodeDataLoaded),
      GUEST_FUNCTION_AT(kNodeLoadRequestRow, ConstructNodeLoadRequestRow),
      GUEST_FUNCTION_AT(kNodeLoadRequestExitStub, ReleaseNodeLoadRequestStub),
  };
  // The span takes its length from the array, so adding or removing a row needs no count changed
  // elsewhere.
  return functions;
}

// Objects of different types fit in one list through pointers to their common base: a writable
// record such as gChildTemplate, single floats, arrays such as kRelativeTargetDamping and texts
// such as kRelativeMarkerName. The pointers lead to the objects themselves, so a value written
// through one of them is the value the node code reads next.
std::span<GuestGlobalBase* const> NodesGuestGlobals() {
  // The const after the star fixes the slots, not the objects behind them. A new constant takes
  // three edits: the extern declaration in its header, the definition with its name and value, and
  // its address here. Without the last one the program still compiles and links, because nothing
  // ties a definition to this list; the constant is then simply absent from the span. A repeated
  // address goes unnoticed by the compiler in the same way.
  static GuestGlobalBase* const globals[] = {
      &gLiveNodeManagerWork, &kNodeListBaseClass, &kNodeContainerClass, &NodeKindTable,  &kNodeTuningPairs,
      &NodeDataFileName,     &NodeLoadRequest,    &gNodeDataReady,      &gNodeData,
      &gChildTemplate,       &kNodeSpeedFactorMinimum, &kNodeDefaultHitRadius, &kNodeLargeHitRadius,
      &kNodeWarningWidthFactor, &kNodeWarningScaleFactor, &kNodeViewBaseMatrix, &kNodeRatioUpperThreshold,
      &kNodeRatioLowerThreshold, &kNodeStage9HeightOffset, &kNodeDefaultTriggerRange, &kNodeSecondPlayerOffsetX,
      &kNodeStepFallback, &StageFadeTable, &kNodeDampingFactor, &kNodeTriggerRangeA, &kNodeTriggerRangeB,
      &kNodeCrossingMargin, &kNodeNearDistance, &kNodeDistanceScale, &kNodeAttenuation, &kNodeLoopGainA,
      &kNodeLoopGainB, &kNodeLoopGainC, &kNodeKindReference, &kNodeStageExponent, &kNodeMirrorFactor,
      &kNodeDepthLimit, &kNodeModelScaleA, &kNodeModelScaleB, &kNodeKindScaleM, &kNodeKind27Scale,
      &kNodeKind35Factor, &kNodeBaseMatrix, &kNodeContactRadiusFactor, &kNodeContactEpsilon,
      &kNodeVerticalPushFactor, &kNodeTrailBatchA, &kNodeTrailBatchB, &kNodeYawSpinRate, &kNodeAngleUnit,
      &kNodeDebrisSpeed, &kNodeGroundProbeLift, &kNodeNearGroundHeight, &kNodeGroundEffectLift,
      &kNodeKind19EffectLift, &kNodeScaleEpsilon, &kNodeExplosionNear, &kNodeExplosionFar, &kNodeShotRadiusFactor,
      &kNodeOffViewConstant, &kNodeLockDepthMargin, &kNodeLockRadiusFactor, &kNodeLockRadius, &kNodeLockTime,
      &kNodeLockCueVolume, &kNodeKind22ContactValue, &kNodeKind23ContactValue, &kNodeSpheroidContactFactor,
      &kNodeLaunchValueA1, &kNodeLaunchValueA2, &kNodeLaunchValueA5, &kNodeLaunchValueB1, &kNodeLaunchValueB2,
      &kNodeLaunchScaleG5, &kNodeLaunchValueE4, &kNodeLaunchValueC11, &kNodeLaunchValueD11, &kNodeLaunchCueVolume11,
      &kNodeLaunchTurnLower, &kNodeLaunchTurnUpper, &kNodeLaunchAngleFactor, &kNodeMuzzleAxis,
      &kNodePartAngleScale, &kNodeAimMinimumRate, &kNodeAimMaximumRate, &kNodeTrackingConeLimit,
      &kNodeTrackingFollowRate, &kNodeLauncherReArm, &kNodeFrameValueScale, &kNodeBeamLength,
      &kNodeCarrierSpeedReference, &kNodeReleaseDelayFactor, &kNodeChildLaunchSpeed, &kNodeChildLaunchTilt,
      &kNodeChildFanStep, &kNodeChildDrag, &kNodeChildGravity, &kNodeChildTrailOrientation,
      &kNodeChildTrailFlicker, &ChildTrailTable, &kNodeMarkerNearLimit, &kNodeMarkerScreenMargin,
      &kNodeMarkerEdgeAllowance, &kNodeMarkerBottomInset, &kNodeMarkerLift, &kNodeMarkerPairSpacing,
      &kPairMarkerNameA, &kPairMarkerExcludedNameA, &kPairMarkerNameB, &kPairMarkerAlternateNameB,
      &kPairMarkerExcludedNameB, &kStatusMarkerName,
      &kRelativeSpan, &kRelativeGuard, &kRelativeFollowRate, &kRelativeDriftConstant, &kRelativeClimbLimit,
      &kRelativeClimbRate, &kRelativeFallGain, &kRelativeFallSlope, &kRelativeFallCutOff,
      &kRelativeDescentFloor, &kRelativeDescentRate, &kRelativeDiveAcceleration, &kRelativeBankRate,
      &kRelativeBankDriftRate, &kRelativePositiveBankTarget, &kRelativeNegativeBankTarget,
      &kRelativeSideExitLimit, &kRelativeGainEasingRate, &kRelativeVariantDriftGain, &kRelativeClimbCap,
      &kRelativeVariantClimbCap, &kRelativeVerticalDriveFactor, &kRelativeVerticalRateEasing,
      &kRelativeWeaveGrowth, &kRelativeWeaveDecay, &kRelativeWeaveMinimum, &kRelativeWeaveMaximum,
      &kRelativeTargetDamping, &kRelativeLowestTargetHeight, &kRelativeHeightFactor,
      &kRelativeVariantDefaultHeight, &kRelativeOffsetEasingRate, &kRelativeModeTwoHeightRate,
      &kRelativeHeightRate, &kRelativeAngleFactor, &kRelativeTurnRate, &kRelativeVariantSideDamping,
      &kRelativeHalfAngleFactor, &kRelativeXFollowRate, &kRelativeYFollowRate, &kRelativeFreeHeightRate,
      &kRelativeFreeAngleFactor, &kRelativeWeaveRateCap, &kRelativeDiveWeaveThreshold,
      &kRelativeDiveWeaveReference, &kRelativeDiveWeaveSlope, &kRelativeRollFactorA, &kRelativeRollFactorB,
      &kRelativeRollEasingRate, &kRelativeBlendFloor, &kRelativeReentrySide, &kRelativeReentryLift,
      &kRelativeVariantWeave, &kRelativeStandardWeave, &kRelativeVariantLeaveDepth,
      &kRelativeStandardLeaveDepth, &kRelativeWeaveRate, &kRelativeStartGain, &kRelativeDriftNumerator,
      &kRelativeRestartAge, &kRelativeScreenMargin, &kRelativeNearMargin, &kRelativePlayerClearance,
      &kRelativeDiveAge, &kRelativeLeadHeightLimit, &kRelativeCalloutTimes, &kArrowDepthLimit, &kArrowLiftFade,
      &kArrowLiftScale, &kArrowBaseLift, &kArrowBorder, &kArrowEpsilon, &kArrowOuterMargin, &kArrowOuterLow,
      &kArrowNormalBias, &kArrowSideFactor, &kRelativeMarkerName, &kRelativeVariantMarkerName,
      &kRelativeArrowName, &kRelativeArrowStart, &kRelativeArrowEnd,
  };
  // Both the array and the namespace-scope objects it points to have static storage, so the span
  // stays usable after this call and does not have to be copied by the receiver.
  return globals;
}

}  // namespace korvend::nodes
