/*
 * Builds the two tables through which the player code is made known to the guest side: one of
 * callable functions, one of global objects. Each accessor owns a static array and returns a view
 * of it, and neither registers anything itself; that is left to whoever walks the span. The tables
 * share no state and can be asked for in either order. They tie together code that is otherwise
 * spread over many headers: ComputeCourseSteering, for example, stands in the first table, and the
 * constants of the player namespace that it reads stand in the second.
 */
#include "game/player/guest_lists.h"

#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_display.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/image_constants_player_special.h"
#include "game/player/image_constants_player_words.h"
#include "game/player/player_axes.h"
#include "game/player/player_boost_sprite.h"
#include "game/player/player_control_flags.h"
#include "game/player/player_distance.h"
#include "game/player/player_drawing.h"
#include "game/player/player_effects.h"
#include "game/player/course_steering.h"
#include "game/player/player_edge_warning.h"
#include "game/player/player_entry_run.h"
#include "game/player/player_flight.h"
#include "game/player/player_flight_steps.h"
#include "game/player/player_gauge_slots.h"
#include "game/player/player_continue_countdown.h"
#include "game/player/player_directional_clip.h"
#include "game/player/player_hit_sources.h"
#include "game/player/player_knockdown.h"
#include "game/player/player_play_step.h"
#include "game/player/player_timers.h"
#include "game/player/player_wait_state.h"
#include "game/player/player_hits.h"
#include "game/player/player_hud.h"
#include "game/player/player_join.h"
#include "game/player/player_model_instance.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_motion.h"
#include "game/player/player_node_marks.h"
#include "game/player/player_overlay_values.h"
#include "game/player/player_pad_task.h"
#include "game/player/player_record_life.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_record_update.h"
#include "game/player/player_records.h"
#include "game/player/player_release_handle.h"
#include "game/player/player_replica_flight.h"
#include "game/player/player_resets.h"
#include "game/player/player_scene_slots.h"
#include "game/player/player_screen_marker.h"
#include "game/player/player_reticle.h"
#include "game/player/player_roll.h"
#include "game/player/player_sounds.h"
#include "game/player/player_special_mode.h"
#include "game/player/player_slot_task.h"
#include "game/player/player_stage_blend.h"
#include "game/player/player_stage_preparation.h"
#include "game/player/player_stage_setup.h"
#include "game/player/player_tasks.h"
#include "game/player/player_type_words.h"
#include "game/player/player_vector_queries.h"
#include "game/player/stage_motion_params.h"

namespace korvend::player {

// Returns the same span on each call and does no work after the first, so callers may ask again
// instead of keeping a copy. The elements are const, so a caller can read the entries but not
// replace them. To expose another function, include the header that declares it and add an entry;
// the length follows from the array, and there is no separate count to keep in step. A function
// left out still compiles and links for host callers, so the compiler gives no sign that its entry
// is absent here.
std::span<const GuestFunctionDef> PlayerGuestFunctions() {
  // Static, because the returned span points into this array; a plain local would be gone when the
  // function returns. The language runs the initialisation once, at the first call, even if two
  // threads arrive together. Entries made with GUEST_FUNCTION_AT state their guest address, as a
  // literal or as a named constant such as kPlayerRecordsRow; the others give just the function.
  // The order follows the groups and not the addresses: 0x821FF4A8 comes before 0x821F9FA8, and
  // 0x821FA438 before 0x821FA410. Code that walks the list therefore must not treat it as sorted,
  // for instance with a binary search.
  static const GuestFunctionDef functions[] = {
      // The module state and the records' life.
      GUEST_FUNCTION_AT(0x821F9D38, PlayerModuleSetHighFlag),
      GUEST_FUNCTION_AT(0x821F9D50, PlayerModuleClearFlags),
      GUEST_FUNCTION(PlayerModuleFirstFlag),
      GUEST_FUNCTION(PlayerModuleSecondFlag),
      GUEST_FUNCTION(InitPlayerModuleHeader),
      GUEST_FUNCTION(PostPlayerSignal),
      GUEST_FUNCTION_AT(0x821FF4A8, ConstructPlayerRecord),
      GUEST_FUNCTION(DestroyPlayerRecord),
      GUEST_FUNCTION_AT(kPlayerRecordsRow, ConstructPlayerRecordsRow),
      GUEST_FUNCTION_AT(kPlayerRecordsExitStub, DestroyPlayerRecordsStub),
      GUEST_FUNCTION(InitPlayerRecords),
      GUEST_FUNCTION_AT(0x821F9FA8, PlayerReleaseHandle),
      // Identity, play state and flags.
      GUEST_FUNCTION_AT(0x821FA0A8, PlayerGetId),
      GUEST_FUNCTION_AT(0x821FA0C8, PlayerIdMatches),
      GUEST_FUNCTION(PlayerCopyShortText),
      GUEST_FUNCTION(PlayerGetBlock),
      GUEST_FUNCTION_AT(0x821FA100, PlayerFlagWordClearOf40),
      GUEST_FUNCTION_AT(0x821FA178, PlayerFlagWordHas6),
      GUEST_FUNCTION_AT(0x821FA438, PlayerGetModeSign),
      GUEST_FUNCTION_AT(0x821FA410, PlayerGetCategory),
      GUEST_FUNCTION_AT(0x821FA3E8, PlayerGetWord44),
      GUEST_FUNCTION_AT(0x821FE530, PlayerGetType),
      GUEST_FUNCTION_AT(0x821FE608, PlayerGetVariant),
      GUEST_FUNCTION_AT(0x821FE4C0, PlayerSetType),
      GUEST_FUNCTION_AT(0x821FE598, PlayerSetVariant),
      GUEST_FUNCTION_AT(0x821FA478, PlayerSetBothFlag21),
      GUEST_FUNCTION_AT(0x821FEE70, PlayerGetStatusFlag),
      GUEST_FUNCTION(PlayerSpecialModeChanged),
      GUEST_FUNCTION(PlayerGetMarkFlag),
      GUEST_FUNCTION(PlayerSetMarkFlag),
      GUEST_FUNCTION(PlayerTestTopFlag),
      GUEST_FUNCTION(PlayerIsInStateFour),
      GUEST_FUNCTION(PlayerTestContactFlag),
      GUEST_FUNCTION(PlayerSetStageFlag),
      GUEST_FUNCTION(PlayerGetTypeTableWord),
      GUEST_FUNCTION(PlayerSetCount),
      GUEST_FUNCTION(PlayerGetCountUnlessOption),
      GUEST_FUNCTION(PlayerGetShortText),
      GUEST_FUNCTION(AnyPlayerJoined),
      GUEST_FUNCTION(GetPlayerTypeWord),
      GUEST_FUNCTION(GetPlayerVariantWord),
      // Vectors and values.
      GUEST_FUNCTION_AT(0x821FE750, PlayerGetPosition),
      GUEST_FUNCTION(PlayerGetPositionOf),
      GUEST_FUNCTION(PlayerGetContactCentre),
      GUEST_FUNCTION(PlayerGetVectorA),
      GUEST_FUNCTION(PlayerGetVectorB),
      GUEST_FUNCTION(PlayerGetVectorBOf),
      GUEST_FUNCTION(PlayerGetVectorC),
      GUEST_FUNCTION(PlayerGetVectorD),
      GUEST_FUNCTION(PlayerGetVectorE),
      GUEST_FUNCTION(PlayerGetVectorF),
      GUEST_FUNCTION(PlayerGetVectorG),
      GUEST_FUNCTION(PlayerGetScaledBodyOffset),
      GUEST_FUNCTION(PlayerCopyMatrix),
      GUEST_FUNCTION(PlayerGetAimPoint),
      GUEST_FUNCTION(PlayerGetReticlePoint),
      GUEST_FUNCTION(PlayerGetReticleFade),
      GUEST_FUNCTION(PlayerGetScalarA),
      GUEST_FUNCTION(PlayerGetScalarB),
      GUEST_FUNCTION(PlayerGetScalarC),
      GUEST_FUNCTION(PlayerGetScalarD),
      GUEST_FUNCTION(PlayerGetSpecialSpeedFactor),
      GUEST_FUNCTION(PlayerGetTripleA),
      GUEST_FUNCTION(PlayerGetTripleB),
      GUEST_FUNCTION(PlayerGetTripleC),
      GUEST_FUNCTION(PlayerGetHeightLimits),
      GUEST_FUNCTION(PlayerGetPairA),
      GUEST_FUNCTION(PlayerGetPairC),
      GUEST_FUNCTION(PlayerAddTally),
      GUEST_FUNCTION(PlayerSetFillLevel),
      GUEST_FUNCTION(PlayerOverlapsSegment),
      // The tasks.
      GUEST_FUNCTION(CreatePlayerSlotTask),
      GUEST_FUNCTION(ResetPlayerSlots),
      GUEST_FUNCTION(UpdatePlayerSlots),
      GUEST_FUNCTION(TogglePlayFrontEnd),
      GUEST_FUNCTION(PlayerUseContinue),
      GUEST_FUNCTION(CreatePlayerPadTask),
      GUEST_FUNCTION(PlayerPadTaskMain),
      GUEST_FUNCTION(PlayerPadTaskScan),
      GUEST_FUNCTION_AT(0x82207688, PlayerTasksCreate),
      GUEST_FUNCTION(PlayerControlInit),
      GUEST_FUNCTION(PlayerControlUpdate),
      GUEST_FUNCTION(PlayerControlExit),
      GUEST_FUNCTION(DrawPlayerRecords),
      GUEST_FUNCTION(PlayerEffectsInit),
      GUEST_FUNCTION(PlayerEffectsUpdate),
      GUEST_FUNCTION(PlayerEffectsExit),
      GUEST_FUNCTION(PlayerEffectsDraw),
      GUEST_FUNCTION(UpdatePlayerRecord),
      GUEST_FUNCTION(UpdateRosterPlayer),
      GUEST_FUNCTION(UpdatePlayerEffects),
      GUEST_FUNCTION(UpdatePlayerModelInstance),
      GUEST_FUNCTION(ReleasePlayerLinkedObjects),
      // The resets and the play-time report.
      GUEST_FUNCTION_AT(0x821FA550, ResetPlayerRecordsForSetup),
      GUEST_FUNCTION_AT(0x821FA630, ResetPlayerRecords),
      GUEST_FUNCTION(ResetPlayerStageState),
      GUEST_FUNCTION(RecordPlayerPlayTime),
      // The stage set-up and the record update's steps.
      GUEST_FUNCTION(BlendPlayerMotionParams),
      GUEST_FUNCTION(ApplyStageOverlayParams),
      GUEST_FUNCTION(PreparePlayerRecordForStage),
      GUEST_FUNCTION(ResetPlayerForStage),
      GUEST_FUNCTION(UpdatePlayerControlFlags),
      GUEST_FUNCTION(UpdatePlayerStageBlend),
      GUEST_FUNCTION(ReadPlayerAxes),
      GUEST_FUNCTION(UpdatePlayerMotion),
      GUEST_FUNCTION(StepPlayerStateOne),
      GUEST_FUNCTION(DrawPlayerRecord),
      // The hit step and its damage sources.
      GUEST_FUNCTION(UpdatePlayerHits),
      GUEST_FUNCTION(FindPlayerContactActor),
      GUEST_FUNCTION(ApplyPlayerDamage),
      GUEST_FUNCTION(GetContactHitDamage),
      GUEST_FUNCTION(GetModelHitDamage),
      // Special mode, the node marks, the boost sprite, the sounds and the
      // end of play.
      GUEST_FUNCTION(AddPlayerGauge),
      GUEST_FUNCTION(UpdatePlayerSpecialMode),
      GUEST_FUNCTION(UpdatePlayerSpecialModeOther),
      GUEST_FUNCTION(UpdatePlayerLate),
      GUEST_FUNCTION(DrawPlayerBoostSprite),
      GUEST_FUNCTION(UpdatePlayerSounds),
      GUEST_FUNCTION(StopPlayerSounds),
      GUEST_FUNCTION_AT(0x821FA7B0, PushPlayerOverlayValues),
      // The reticle, the timers, the display slots and the state steps.
      GUEST_FUNCTION(UpdatePlayerReticle),
      GUEST_FUNCTION(UpdatePlayerTimers),
      GUEST_FUNCTION(UpdatePlayerDistance),
      GUEST_FUNCTION(UpdatePlayerSceneSlots),
      GUEST_FUNCTION(UpdateEmblemSlot),
      GUEST_FUNCTION(UpdateResidentSlot0),
      GUEST_FUNCTION(UpdatePopupSlot2),
      GUEST_FUNCTION(UpdatePopupSlot3),
      GUEST_FUNCTION(UpdatePopupSlot7),
      GUEST_FUNCTION(UpdateBadgeSlot),
      GUEST_FUNCTION(UpdateFrontEndMarkerSlot),
      GUEST_FUNCTION(UpdateDialSlot),
      GUEST_FUNCTION(UpdateAlertSlot),
      GUEST_FUNCTION(UpdateGaugeFrameSlot),
      GUEST_FUNCTION(UpdateGaugeFillSlot),
      GUEST_FUNCTION(UpdateMeterBarSlot),
      GUEST_FUNCTION(UpdateResidentSlot9),
      GUEST_FUNCTION(UpdateMeterWarningSlot),
      GUEST_FUNCTION(UpdatePlayerScreenMarker),
      GUEST_FUNCTION(UpdatePlayerMarkerCompanion),
      GUEST_FUNCTION(UpdatePlayerSpinMode),
      GUEST_FUNCTION(StepPlayerStateTwo),
      GUEST_FUNCTION(StepPlayerStateTwoOther),
      GUEST_FUNCTION(UpdatePlayerKnockdown),
      GUEST_FUNCTION(UpdatePlayerWaitState),
      GUEST_FUNCTION(UpdatePlayerDirectionalClip),
      GUEST_FUNCTION(CreatePlayerMainObject),
      GUEST_FUNCTION(DrawPlayerReticle),
      GUEST_FUNCTION(DrawPlayerEdgeWarning),
      GUEST_FUNCTION(DrawPlayerHud),
      GUEST_FUNCTION_AT(0x82206EC0, UpdateContinueCountdown),
      GUEST_FUNCTION_AT(0x82203E38, PlayerPlayStepRoutine),
      GUEST_FUNCTION(DetectPlayerRoll),
      GUEST_FUNCTION(ComputePeerSeparation),
      GUEST_FUNCTION(ResolvePlayerCollision),
      GUEST_FUNCTION(ComputeCourseSteering),
  };
  // The array converts to a pointer and a length without copying an entry. Functions with quite
  // different parameters can share the list because each macro yields a GuestFunctionDef, so the
  // signature does not show in the span's type.
  return functions;
}

// Works like PlayerGuestFunctions, but its elements are pointers to objects defined elsewhere, so
// the table owns nothing and must not be used to delete them. The const applies to the pointers: a
// caller cannot redirect an entry, yet can still change the object behind it. A new global needs
// its definition, a declaration in an included header and an entry here. If the entry is
// forgotten, the code that reads the global still compiles, and the object is merely absent from
// the span.
std::span<GuestGlobalBase* const> PlayerGuestGlobals() {
  // Base pointers let objects of different types share one array: kMinusOne holds a single float,
  // kEffectParamsA holds six, and gPlayerModuleState is not a constant at all. Storing the objects
  // by value would cut them down to their base part. A global used in several places has one
  // entry, under one of its users: kDefaultLevel stands with the hit step although the meter slots
  // also read it. Look for a name in the whole list before adding it. The zero, unit and epsilon
  // constants that course steering reads belong to the math namespace and are not entered here.
  static GuestGlobalBase* const globals[] = {
      &gPlayerModuleState, &PlayerTypeTable, &PlayerVariantWords, &kMinusOne,      &kJoinStep,
      &kFadeInStep,        &kFadeOutStep,    &kAuraSizeScale,     &kAuraSizeLimit, &kEffectCDepth,
      &kHeightFadeTop,     &kContactNear,    &kPlayTimeScale,     &kEffectParamsA, &kEffectParamsC,
      // The hit step's.
      &kDefaultLevel, &kPadLevelA, &kPadLevelB, &kHitSoundInterval, &kOverlayInterval, &kContactDamageScale,
      // The hit sources, timers, directional clip, knock-down and wait.
      &kRatingAngleFull, &kRatingAngleHalf, &kContactCueInterval, &kProbeSweepFactor, &kIndicatorStep,
      &kClipSectorTable, &kClipIdTable, &kClipAngleBase, &kFullTurn, &kClipSectorScale, &kRangeLow,
      &kKnockRumbleLevel, &kImpactRumbleLevel, &kKnockGravity, &kKnockGravityScale, &kBodyOffsetDecayX,
      &kBodyOffsetDecayYZ, &kAngleDamping, &kDebrisSpread, &kDebrisEffectScale, &kWaitRampTime, &kRiseTime,
      // The stage motion table and the constants of the set-up, control,
      // entry run and world matrix.
      &StageMotionTable, &kRateScale, &kMidFactor, &kContinueTime, &kContinueDelay, &kRecoveryTime,
      &kSpeedSlewRate, &kAimDistance, &kAimMargin, &kSteerFollow, &kDefaultBodyRadius, &kDefaultBodyHalfHeight,
      &kContactScale, &kGaugeDrain, &kGaugeFill, &kSpecialClockRate, &kSpecialSpriteStart, &kSpecialSpriteLimit,
      &kBoundsHalfHeight, &PlayerLevelFactors, &kPlayerSideX, &kOtherSideX, &kOtherStartTrack, &kInitialGauge,
      &kAxisDeadZone, &kTopSpeedTarget, &kTopSpeedRiseRate, &kTopSpeedFallRate, &kAxisCScale, &kTriggerSnap,
      &kTriggerFloor, &kBoostStart, &kBoostRelease, &kLowRangeScale, &kBoostTime, &kEntryDuration,
      &kEntryLiftSlope, &kEntryLiftBase, &kEntryClimbTime, &kEntryRollFollow, &kEntryYawDisplay, &kEntryEndFactor,
      &kShakeThreshold, &kShakeOffsetScale, &kRollTiltPhaseScale, &kRollTiltAmplitude, &kRespawnGaugeBonus,
      // Flight and course steering.
      &kIdleThreshold, &kIdleLimit, &kIdleGainFactor, &kSettingFactorLow, &kSettingFactorHigh, &kRollEntryEnd,
      &kRollExitStart, &kRollEntrySlope, &kRollExitSlope, &kRollSteerEnd, &kRollSwingEnd, &kRollSwingTarget,
      &kPitchYawSmoothing, &kRollSmoothing, &kLimitSoftnessSlope, &kLimitSoftnessBase, &kSnapDistance, &kContactBlend,
      &kRollRate, &kRollFullTurn, &kRollNegativeFullTurn, &kRollSlowDownStart, &kRollSlowDownFactor,
      &kRollSlowDownMinimum, &kRollAcceleration, &kRollAngleToAmount, &kBrakeFactor, &kDistanceEpsilon, &kViewMargin, &kDepthLimit, &kDepthLimitInEvent,
      &kSmallBodyRadiusCut, &kAlignedAxisLimit, &kStepFactor, &kPushScale, &kSteerRate, &kMinorFactor, &kSteerDecay, &kSteerWeightStart, &kBendScale,
      &kOffsetGain, &kPitchBand, &kPitchWeightScale, &kPitchSpan,
      // Special mode, the node marks, the boost sprite and the sounds.
      &kGaugeCueA, &kGaugeCueB, &kGaugeCueC, &kLeverHoldTime, &kShakeDecayThreshold, &kShakeDecayFactor,
      &kGaugeDrainPeriod, &kGaugeFillFactor, &kNodeHoldLimitSecond, &kNodeHoldLimitFirst, &kNodeReleaseLimit,
      &kBoostSpriteDepth, &kEngineVolumeFactor, &kEngineVolumeSmoothing, &kEngineCrashVolume, &kEngineVolumeScale,
      &kEnginePitchBase, &kEnginePitchSlope, &kSoundPanScale, &kLeverRearmBand, &kEnergyLowRatio,
      &kEnergyVeryLowRatio,
      // The reticle and the head-up display.
      &kReticleModel, &kReticleLayer, &kReticleHalfScreen, &kReticleMargin, &kReticleHeightFactor,
      &kReticleDistanceOffset, &kReticleEaseTime, &kReticleFullFade, &kReticleIdleNode, &kReticlePlayerIdleNodes,
      &kReticleEngageNode, &kReticleLoopNode, &kReticleReleaseNode, &kReticleCentreFactor, &kReticleCounterOffsets,
      &kDisplayNumberFormat, &kDisplayDigits, &kHudLayer, &kHudTypeIconPlace, &kHudFramePlace,
      &kHudFrontEndLifePlace, &kHudLivesRowPlace, &kHudLivesRowStep, &kHudLivesCountPlaces, &kHudEnergyPlace,
      &kEnergyDisplayScale, &kVariantIconsOther, &kVariantIconsTypeTwo, &kVariantIconsTypeThree,
      // The display slots.
      &kMarkerX, &kMarkerY, &kMarkerScale, &kDisplayLayer, &kBadgeNodes, &kPopupNodes, &kPopupOpenAnim,
      &kPopupLoopAnim, &kPopupCloseAnim, &kResidentIdleAnim, &kResidentActiveStartAnim, &kResidentActiveLoopAnim,
      &kResidentCloseAnim, &kEmblemNode, &kEmblemAnim,
      // The gauge and meter slots, the edge band and the other player's marker.
      &kDialNegativeScale, &kDialLowSlope, &kDialLowScale, &kDialLowBase, &kDialMidSlope, &kDialMidScale,
      &kDialMidBase, &kDialHighScale, &kDialNodeA, &kDialNodeB, &kWarnLevel1, &kWarnLevel2, &kWarnLevel3, &kWarnAnim,
      &kAlertRiseStart, &kAlertFallStart, &kAlertFallSpan, &kAlertNode, &kAlertIdleAnim, &kAlertRiseAnim,
      &kAlertHoldAnim, &kAlertFlagAnim, &kAlertFlagLoopAnim, &kAlertFallAnim, &kGaugeCreateX, &kGaugeCreateY,
      &kGaugeX, &kGaugeY, &kGaugeNodeA, &kGaugeNodeB, &kGaugeFrameNode, &kResident9IdleAnim,
      &kResident9ActiveStartAnim, &kResident9ActiveLoopAnim, &kResident9CloseAnim, &kEdgeBandLayer,
      &kEdgeRightAngle, &kEdgeLeftAngle, &kEdgeThickness, &kMarkerNodes, &kMarkerCompanionNodes, &kMarkerLayer,
      &kMarkerMirrorWidth, &kMarkerMirrorHeight, &kMarkerDepthThreshold, &kMarkerLiftRate, &kMarkerLiftScale,
      &kMarkerLiftBase, &kMarkerClampLow, &kMarkerClampHighX, &kMarkerClampHighY, &kMarkerCentreX, &kMarkerCentreY,
      &kMarkerOuterHalfWidth, &kMarkerOuterHalfHeight, &kMarkerInnerHalfWidth, &kMarkerInnerHalfHeight,
      &kMarkerFarTargetX, &kMarkerFarTargetY, &kMarkerFarTargetDefault, &kMarkerCompanionBase,
  };
  // The span stays valid after the return because the array is static. Its positions follow the
  // written order, with gPlayerModuleState at index 0 and kMinusOne at index 3, so an entry
  // inserted near the top shifts the index of those after it; refer to a global by its name and
  // not by its position.
  return globals;
}

}  // namespace korvend::player
