#pragma once
// Constants of the title image that the player's stage set-up, control,
// entry run and world matrix read, named by role, and the per-stage motion
// table. The zero and unit constants are the maths helpers' kZero and kOne,
// the negative unit is kMinusOne (image_constants_player.h).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::player {

// One stage's motion parameters: 27 floats the blend reads, then the
// camera preset the stage uses.
struct StageMotionEntry {
  be_f32 words[27];
  be_i32 camera_preset;  // +108
};
KORVEND_RECORD_SIZE(StageMotionEntry, 112);
KORVEND_FIELD_AT(StageMotionEntry, camera_preset, 108);

// Source words of an entry by role (the record word each one lands in is
// in stage_motion_params.cpp).
enum StageMotionWord : int {
  kMotionMinimumSpeed = 0,
  kMotionNormalSpeed = 1,
  kMotionMaximumSpeed = 2,
  kMotionFloor = 3,
  kMotionCeiling = 4,
  kMotionHeightMargin = 5,
  kMotionBendGain = 6,
  kMotionPitchGain = 7,
  kMotionClimbWeight = 8,
};

inline constexpr int kStageMotionEntries = 38;  // one per stage number of the stage flag table
extern ImageConstant<std::array<StageMotionEntry, kStageMotionEntries>> StageMotionTable;

// Blend factors: the speeds' rate scale and the middle height's factor.
extern ImageConstant<be_f32> kRateScale;
extern ImageConstant<be_f32> kMidFactor;

// Stage preparation (durations in seconds, rates per second).
extern ImageConstant<be_f32> kContinueTime;        // K1: the continue countdown
extern ImageConstant<be_f32> kContinueDelay;       // K2: the continue delay, also block +1356
extern ImageConstant<be_f32> kRecoveryTime;        // K3: scaled by the level's factor
extern ImageConstant<be_f32> kSpeedSlewRate;       // K4: the largest change of the speed lever per second
extern ImageConstant<be_f32> kAimDistance;         // K5: block +1256
extern ImageConstant<be_f32> kAimMargin;           // K6: block +1264
extern ImageConstant<be_f32> kSteerFollow;         // K7: block +1292
extern ImageConstant<be_f32> kDefaultBodyRadius;          // K8: block +1312 without bounds
extern ImageConstant<be_f32> kDefaultBodyHalfHeight;     // K9: block +1316 and +1320
extern ImageConstant<be_f32> kContactScale;        // K10: block +1324
extern ImageConstant<be_f32> kGaugeDrain;          // K11: block +1336
extern ImageConstant<be_f32> kGaugeFill;           // K12: block +1340, times the option's rate factor
extern ImageConstant<be_f32> kSpecialClockRate;    // K13: block +1348, the boost sprite's spin rate
extern ImageConstant<be_f32> kSpecialSpriteStart;  // K14: block +1352
extern ImageConstant<be_f32> kSpecialSpriteLimit;  // K15: block +1372
extern ImageConstant<be_f32> kBoundsHalfHeight;    // K16: block +1316 = the bounding radius x this
// The level's timer factor by the configured level.
inline constexpr int kPlayerLevels = 3;
extern ImageConstant<std::array<be_f32, kPlayerLevels>> PlayerLevelFactors;

// Stage set-up.
extern ImageConstant<std::array<be_f32, 2>> kPlayerSideX;  // start x of player 0 and 1
extern ImageConstant<std::array<be_f32, 2>> kOtherSideX;   // +252 of a roster record, player 0 and 1
extern ImageConstant<be_f32> kOtherStartTrack;             // +100 of a roster record
extern ImageConstant<be_f32> kInitialGauge;

// Control flags.
extern ImageConstant<be_f32> kAxisDeadZone;
extern ImageConstant<be_f32> kTopSpeedTarget;    // +388's target while the control value is positive
extern ImageConstant<be_f32> kTopSpeedRiseRate;  // its easing rate then
extern ImageConstant<be_f32> kTopSpeedFallRate;  // the rate back to one

// Axes and boost.
extern ImageConstant<be_f32> kAxisCScale;  // -1: the right trigger reads negative, so it accelerates
extern ImageConstant<be_f32> kTriggerSnap;
extern ImageConstant<be_f32> kTriggerFloor;
extern ImageConstant<be_f32> kBoostStart;
extern ImageConstant<be_f32> kBoostRelease;
extern ImageConstant<be_f32> kLowRangeScale;
extern ImageConstant<be_f32> kBoostTime;

// Entry run.
extern ImageConstant<be_f32> kEntryDuration;
extern ImageConstant<be_f32> kEntryLiftSlope;
extern ImageConstant<be_f32> kEntryLiftBase;
extern ImageConstant<be_f32> kEntryClimbTime;
extern ImageConstant<be_f32> kEntryRollFollow;
extern ImageConstant<be_f32> kEntryYawDisplay;
extern ImageConstant<be_f32> kEntryEndFactor;

// World matrix.
extern ImageConstant<be_f32> kShakeThreshold;
extern ImageConstant<be_f32> kShakeOffsetScale;
extern ImageConstant<be_f64> kRollTiltPhaseScale;
extern ImageConstant<be_f32> kRollTiltAmplitude;
extern ImageConstant<be_f32> kRespawnGaugeBonus;

// Flight of the main player.
extern ImageConstant<be_f32> kIdleThreshold;     // dead zone of the horizontal target
extern ImageConstant<be_f32> kIdleLimit;         // frames after which the idle time saturates
extern ImageConstant<be_f32> kIdleGainFactor;    // the horizontal gain's scale once idle
extern ImageConstant<be_f32> kSettingFactorLow;  // user sensitivity setting 0
extern ImageConstant<be_f32> kSettingFactorHigh; // user sensitivity setting 2; also the roll's return blend
extern ImageConstant<be_f32> kRollEntryEnd;      // roll amount below which the fade runs in
extern ImageConstant<be_f32> kRollExitStart;     // roll amount above which it runs out
extern ImageConstant<be_f32> kRollEntrySlope;
extern ImageConstant<be_f32> kRollExitSlope;
extern ImageConstant<be_f32> kRollSteerEnd;      // roll amount until which the roll steers
extern ImageConstant<be_f32> kRollSwingEnd;      // roll amount until which it swings out
extern ImageConstant<be_f32> kRollSwingTarget;   // horizontal steering swung to
extern ImageConstant<be_f32> kPitchYawSmoothing;
extern ImageConstant<be_f32> kRollSmoothing;
extern ImageConstant<be_f32> kLimitSoftnessSlope;
extern ImageConstant<be_f32> kLimitSoftnessBase;
extern ImageConstant<be_f32> kSnapDistance;      // closeness at which the height snaps to a limit
extern ImageConstant<be_f32> kContactBlend;      // swing of yaw and roll towards a contact side

// The roll: R (the target roll speed times the roll's frames) and the
// manoeuvre's angles and rates.
extern ImageConstant<be_f32> kRollRate;
extern ImageConstant<be_f32> kRollFullTurn;
extern ImageConstant<be_f32> kRollNegativeFullTurn;
extern ImageConstant<be_f32> kRollSlowDownStart;
extern ImageConstant<be_f32> kRollSlowDownFactor;
extern ImageConstant<be_f32> kRollSlowDownMinimum;
extern ImageConstant<be_f32> kRollAcceleration;
extern ImageConstant<be_f32> kRollAngleToAmount;

// The distance step: the advance's factor per unit of the lever below zero.
extern ImageConstant<be_f32> kBrakeFactor;

// Peer separation: squared distances below this have no direction.
extern ImageConstant<be_f32> kDistanceEpsilon;

// The replicated player's view margin and depth limits.
extern ImageConstant<be_f32> kViewMargin;
extern ImageConstant<be_f32> kDepthLimit;
extern ImageConstant<be_f32> kDepthLimitInEvent;

// Collision resolution.
extern ImageConstant<be_f32> kSmallBodyRadiusCut;  // radius taken off for body kind 2
extern ImageConstant<be_f32> kAlignedAxisLimit;    // |target x| below which the nudge also climbs

// Course steering.
extern ImageConstant<be_f32> kStepFactor;        // look-ahead scale of the forward motion
extern ImageConstant<be_f32> kPushScale;         // weight floor scale; the collision push's scale
extern ImageConstant<be_f32> kSteerRate;
extern ImageConstant<be_f32> kMinorFactor;
extern ImageConstant<be_f32> kSteerDecay;
extern ImageConstant<be_f32> kSteerWeightStart;
extern ImageConstant<be_f32> kBendScale;
extern ImageConstant<be_f32> kOffsetGain;
extern ImageConstant<be_f32> kPitchBand;
extern ImageConstant<be_f32> kPitchWeightScale;
extern ImageConstant<be_f32> kPitchSpan;

}  // namespace korvend::player
