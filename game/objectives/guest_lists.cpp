/*
 * Lists the functions and image constants of the objective slots for registration, as two spans
 * over arrays with static storage. The function table starts with the slot task and goes on to the
 * routines of kinds 1 to 8; the global table points at the ImageConstant objects defined in
 * image_constants_objectives.cpp and copies none of them. The two calls share no state and can
 * come in either order. Both tables are written out entry by entry, so a new routine or constant
 * has to be added here by hand.
 */
#include "game/objectives/guest_lists.h"

#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind1.h"
#include "game/objectives/objective_kind2.h"
#include "game/objectives/objective_kind3.h"
#include "game/objectives/objective_kind4.h"
#include "game/objectives/objective_kind6.h"
#include "game/objectives/objective_kind7.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_task.h"

namespace korvend::objectives {

// Each kind has an install, an init and an update entry; kinds 4, 6 and 8 add a draw entry and
// kind 7 an exit entry. Kind 5's names come in through the headers above, none of which is named
// for it.
std::span<const GuestFunctionDef> ObjectivesGuestFunctions() {
  // CreateObjectiveSlotTask is the one entry given with an explicit address; the rest pass just
  // their name to the macro. The array must be static, or the returned span would point at a dead
  // stack frame.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821C9110, CreateObjectiveSlotTask),
      GUEST_FUNCTION(InitObjectiveSlotTask),
      GUEST_FUNCTION(UpdateObjectiveSlotTask),
      GUEST_FUNCTION(ExitObjectiveSlotTask),
      GUEST_FUNCTION(DrawObjectiveSlotTask),
      GUEST_FUNCTION(ObjectiveKindExit),
      GUEST_FUNCTION(InstallObjectiveKind1),
      GUEST_FUNCTION(InitObjectiveKind1),
      GUEST_FUNCTION(UpdateObjectiveKind1),
      GUEST_FUNCTION(InstallObjectiveKind4),
      GUEST_FUNCTION(InitObjectiveKind4),
      GUEST_FUNCTION(UpdateObjectiveKind4),
      GUEST_FUNCTION(DrawObjectiveKind4),
      GUEST_FUNCTION(InstallObjectiveKind2),
      GUEST_FUNCTION(InitObjectiveKind2),
      GUEST_FUNCTION(UpdateObjectiveKind2),
      GUEST_FUNCTION(InstallObjectiveKind3),
      GUEST_FUNCTION(InitObjectiveKind3),
      GUEST_FUNCTION(UpdateObjectiveKind3),
      GUEST_FUNCTION(InstallObjectiveKind5),
      GUEST_FUNCTION(InitObjectiveKind5),
      GUEST_FUNCTION(UpdateObjectiveKind5),
      GUEST_FUNCTION(InstallObjectiveKind6),
      GUEST_FUNCTION(InitObjectiveKind6),
      GUEST_FUNCTION(UpdateObjectiveKind6),
      GUEST_FUNCTION(DrawObjectiveKind6),
      GUEST_FUNCTION(InstallObjectiveKind7),
      GUEST_FUNCTION(InitObjectiveKind7),
      GUEST_FUNCTION(UpdateObjectiveKind7),
      GUEST_FUNCTION(ExitObjectiveKind7),
      GUEST_FUNCTION(InstallObjectiveKind8),
      GUEST_FUNCTION(InitObjectiveKind8),
      GUEST_FUNCTION(UpdateObjectiveKind8),
      GUEST_FUNCTION(DrawObjectiveKind8),
  };
  // The span takes its length from the array, so a new entry needs no separate count.
  return functions;
}

// Every constant defined in image_constants_objectives.cpp has one entry here. The maths area's
// constants, such as the kZero and kOne that DrawObjectiveCount reads, are not in this table.
std::span<GuestGlobalBase* const> ObjectivesGuestGlobals() {
  // The const covers the pointers and not their targets: a caller can't swap an entry, but the
  // object behind it stays reachable as non-const.
  static GuestGlobalBase* const globals[] = {
      &kMarkerLayer,        &kMarkerAltNode,      &kMarkerNode,         &kMarkerStartPair,
      &kMarkerQueuedPair,   &kMarkerTopGradePair, &kMarkerClearedPair,  &kMarkerFailedPair,
      &kKind2DataTag,       &kKind2ProgressLimit, &kKind2TopGradeTime,  &kKind2NearProgress,
      &kKind2LeadCheckProgress, &kKind2LeadMargin, &kKind2StartScript,  &kKind2TopGradeScript,
      &kKind2ClearedScript, &kKind2FailedScript,  &kKind2NearScript,    &kKind2LeadScriptA,
      &kKind2LeadScriptB,
      &kKind3DataTag, &kKind3TopGradeTime, &kKind3StartScript, &kKind3TargetFoundScript, &kKind3TopGradeScript,
      &kKind3ClearedScript, &kKind3FailedScript,
      &kKind5DataTag, &kKind5TopGradeTime, &kKind5StartScript, &kKind5TargetFoundScript, &kKind5TopGradeScript,
      &kKind5ClearedScript, &kKind5FailedScript,
      &kKind6DataTag, &kKind6StartScript, &kKind6LowScript, &kKind6HighScript, &kKind6TopGradeScript,
      &kKind6ClearedScript, &kKind6FailedScript,
      &kKind7DataTag, &kKind7TopGradeTime, &kKind7StartVolume, &kKind7FadeStep, &kKind7StartScript,
      &kKind7TopGradeScript, &kKind7ClearedScript, &kKind7FailedScript,
      &kKind8DataTag, &kKind8StartScript, &kKind8TopGradeScript, &kKind8ClearedScript, &kKind8FailedScript,
      &kKind8HalfwayScriptA, &kKind8HalfwayScriptB, &kKind8WarningScript,
      &kCountApproach, &kCountAlphaScale, &kCountTextScale, &kCountAnchorOffset, &kCountFallbackAnchor,
      &kCountRequiredFormat, &kCountTotalFormat, &kCountAnchorPart,
      &kTrackDataTag, &kTrackBandScale, &kTrackBandBase, &kTrackDepthLimit, &kTrackDepthFloor, &kTrackNearLimit,
      &kTrackFarLimit, &kTrackApproachFactor, &kTrackWrapThreshold,
      &kKind1Placement, &kKind1StartScript, &kKind1SuccessScript, &kKind1FailureScript, &kKind1LostScript,
      &kKind1Wave0Cues, &kKind1Wave1Cues, &kKind1Wave2Cue, &kKind1Wave0CueThreshold, &kKind1SinkStep,
      &kKind1SinkLimit, &kKind1TopGradeTime, &kKind1Wave1Height,
      &kKind4Placement, &kKind4TimeT2, &kKind4TimeT3, &kKind4StrengthThreshold, &kKind4WarningTime,
      &kKind4CueDistance, &kKind4TimerApproach, &kKind4TimerAlphaScale, &kKind4TimerColourRamp,
      &kKind4TimerTextScale, &kKind4TimerAnchorOffset, &kKind4TimerFallbackAnchor, &kKind4TimerFormat,
      &kKind4TimerAnchorPart, &kKind4FallAcceleration, &kKind4FloorLevel, &kKind4SpinConstant, &kKind4ShiftRate,
      &kKind4StartScript, &kKind4SuccessScript, &kKind4FailureScript, &kKind4AnnouncementScript,
      &kKind4DistanceCues, &kKind4HurryScript, &kKind4CountCues,
  };
  return globals;
}

}  // namespace korvend::objectives
