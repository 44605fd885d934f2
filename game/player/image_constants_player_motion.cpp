/*
 * Sets the tuning of the player's flight: one motion row shared by the stages, then single values
 * for gauge, boost, entry, roll, view and steering. The row is written with F and I, copied by
 * EveryStageAsStageZero and published as StageMotionTable. Many of the single values belong
 * together, such as a ramp's end and its slope, so changing one means working out its partner
 * again. Some repeat a number held elsewhere with no link between the two.
 */
#include "game/player/image_constants_player_motion.h"

#include <bit>

namespace korvend::player {
namespace {

constexpr be_f32 F(float v) { return be_f32{v}; }
// A word the block holds as a whole number.
constexpr be_f32 I(int32_t v) { return be_f32{std::bit_cast<float>(v)}; }

// Row 0: the speeds cross a 40-unit band in about two seconds; the start
// height (the middle of floor and ceiling) is 10 units over the course.
constexpr StageMotionEntry kStageZeroMotion{
    {
        F(10.0f),  // minimum speed (per second)
        F(20.0f),  // normal speed
        F(40.0f),  // maximum speed
        F(-10.0f), // floor
        F(30.0f),  // ceiling
        F(5.0f),   // height margin
        F(0.8f),   // bend gain
        F(0.6f),   // pitch gain
        F(0.5f),   // climb weight (the climb ratio's numerator over the normal speed)
        F(1.0f),   // steering response
        F(1.0f),   // lateral response
        F(2.0f),   // pitch divisor
        F(0.6f),   // yaw angle factor
        F(0.7f),   // roll angle factor
        F(0.2f),   // aim height factor
        F(1.5f),   // special speed factor
        F(1.0f),   // special steering factor
        F(0.5f),   // the game clock's rate in special mode
        I(4),      // roll gesture: the shortest hold, in frames
        I(15),     // the window for the opposite push, in frames
        I(3),      // the same two in special mode
        I(12),
        F(0.5f),   // roll duration in seconds
        F(1.0f),   // roll displacement scales
        F(1.0f),
        F(0.5f),   // downward roll factor
        F(1.0f),   // view factor
    },
    be_i32{0}};

// Copies the whole of row 0, its trailing integer included, into each entry. The entries are
// separate values, so a single stage can be given its own row after the loop without disturbing
// the others.
constexpr std::array<StageMotionEntry, kStageMotionEntries> EveryStageAsStageZero() {
  std::array<StageMotionEntry, kStageMotionEntries> table{};
  for (StageMotionEntry& e : table) e = kStageZeroMotion;
  return table;
}

}  // namespace

ImageConstant<std::array<StageMotionEntry, kStageMotionEntries>> StageMotionTable{"StageMotionTable",
                                                                                   EveryStageAsStageZero()};

ImageConstant<be_f32> kRateScale{"kRateScale", F(1.0f)};
ImageConstant<be_f32> kMidFactor{"kMidFactor", F(0.5f)};

ImageConstant<be_f32> kContinueTime{"kContinueTime", F(10.0f)};
ImageConstant<be_f32> kContinueDelay{"kContinueDelay", F(3.0f)};
ImageConstant<be_f32> kRecoveryTime{"kRecoveryTime", F(2.0f)};
ImageConstant<be_f32> kSpeedSlewRate{"kSpeedSlewRate", F(3.0f)};
ImageConstant<be_f32> kAimDistance{"kAimDistance", F(60.0f)};
ImageConstant<be_f32> kAimMargin{"kAimMargin", F(20.0f)};
ImageConstant<be_f32> kSteerFollow{"kSteerFollow", F(0.8f)};
ImageConstant<be_f32> kDefaultBodyRadius{"kDefaultBodyRadius", F(1.0f)};
ImageConstant<be_f32> kDefaultBodyHalfHeight{"kDefaultBodyHalfHeight", F(0.5f)};
ImageConstant<be_f32> kContactScale{"kContactScale", F(1.0f)};
// Five times kGaugeFill: over the same unit of time, a whole gauge of 1.0 drains in 4 units and
// fills in 20.
ImageConstant<be_f32> kGaugeDrain{"kGaugeDrain", F(0.25f)};
ImageConstant<be_f32> kGaugeFill{"kGaugeFill", F(0.05f)};
// The same 0.5 as the clock rate in kStageZeroMotion, but stored separately; editing one leaves
// the other as it was.
ImageConstant<be_f32> kSpecialClockRate{"kSpecialClockRate", F(0.5f)};
ImageConstant<be_f32> kSpecialSpriteStart{"kSpecialSpriteStart", F(1.0f)};
ImageConstant<be_f32> kSpecialSpriteLimit{"kSpecialSpriteLimit", F(1.5f)};
ImageConstant<be_f32> kBoundsHalfHeight{"kBoundsHalfHeight", F(0.5f)};
// The middle level is neutral, the outer ones a quarter below and above. If kPlayerLevels grew
// past three, this list would still compile and the added levels would get a default value instead
// of a chosen factor.
ImageConstant<std::array<be_f32, kPlayerLevels>> PlayerLevelFactors{"PlayerLevelFactors",
                                                                    {F(0.75f), F(1.0f), F(1.25f)}};

// The two places mirror each other about zero, 4 units apart. kOtherSideX repeats them and must be
// edited too if both pairs are to stay equal.
ImageConstant<std::array<be_f32, 2>> kPlayerSideX{"kPlayerSideX", {F(-2.0f), F(2.0f)}};
ImageConstant<std::array<be_f32, 2>> kOtherSideX{"kOtherSideX", {F(-2.0f), F(2.0f)}};
ImageConstant<be_f32> kOtherStartTrack{"kOtherStartTrack", F(0.0f)};
ImageConstant<be_f32> kInitialGauge{"kInitialGauge", F(0.25f)};

ImageConstant<be_f32> kAxisDeadZone{"kAxisDeadZone", F(0.2f)};
ImageConstant<be_f32> kTopSpeedTarget{"kTopSpeedTarget", F(1.5f)};
ImageConstant<be_f32> kTopSpeedRiseRate{"kTopSpeedRiseRate", F(0.05f)};
ImageConstant<be_f32> kTopSpeedFallRate{"kTopSpeedFallRate", F(0.1f)};

ImageConstant<be_f32> kAxisCScale{"kAxisCScale", F(-1.0f)};
ImageConstant<be_f32> kTriggerSnap{"kTriggerSnap", F(0.9f)};
ImageConstant<be_f32> kTriggerFloor{"kTriggerFloor", F(0.1f)};
// Lies well above kBoostRelease, which leaves a band between the two: an input that slips from
// 0.96 to 0.8 is under the start value but still over the release value. Moving them together
// narrows that band and makes small wobbles matter.
ImageConstant<be_f32> kBoostStart{"kBoostStart", F(0.95f)};
ImageConstant<be_f32> kBoostRelease{"kBoostRelease", F(0.5f)};
ImageConstant<be_f32> kLowRangeScale{"kLowRangeScale", F(0.75f)};
ImageConstant<be_f32> kBoostTime{"kBoostTime", F(3.0f)};

ImageConstant<be_f32> kEntryDuration{"kEntryDuration", F(2.0f)};
ImageConstant<be_f32> kEntryLiftSlope{"kEntryLiftSlope", F(4.0f)};
ImageConstant<be_f32> kEntryLiftBase{"kEntryLiftBase", F(-4.0f)};
ImageConstant<be_f32> kEntryClimbTime{"kEntryClimbTime", F(1.0f)};
ImageConstant<be_f32> kEntryRollFollow{"kEntryRollFollow", F(0.1f)};
ImageConstant<be_f32> kEntryYawDisplay{"kEntryYawDisplay", F(0.5f)};
ImageConstant<be_f32> kEntryEndFactor{"kEntryEndFactor", F(1.0f)};

ImageConstant<be_f32> kShakeThreshold{"kShakeThreshold", F(0.01f)};
ImageConstant<be_f32> kShakeOffsetScale{"kShakeOffsetScale", F(0.1f)};
// Pi maps a share of 0..1 onto half a wave, whose sine is zero at both ends and greatest at the
// middle; scaled by kRollTiltAmplitude, that peak is 0.5.
ImageConstant<be_f64> kRollTiltPhaseScale{"kRollTiltPhaseScale", be_f64{3.14159265358979323846}};
ImageConstant<be_f32> kRollTiltAmplitude{"kRollTiltAmplitude", F(0.5f)};
ImageConstant<be_f32> kRespawnGaugeBonus{"kRespawnGaugeBonus", F(0.25f)};

ImageConstant<be_f32> kIdleThreshold{"kIdleThreshold", F(0.1f)};
ImageConstant<be_f32> kIdleLimit{"kIdleLimit", F(90.0f)};
ImageConstant<be_f32> kIdleGainFactor{"kIdleGainFactor", F(0.5f)};
ImageConstant<be_f32> kSettingFactorLow{"kSettingFactorLow", F(0.6f)};
ImageConstant<be_f32> kSettingFactorHigh{"kSettingFactorHigh", F(1.4f)};
ImageConstant<be_f32> kRollEntryEnd{"kRollEntryEnd", F(0.2f)};
ImageConstant<be_f32> kRollExitStart{"kRollExitStart", F(0.8f)};
ImageConstant<be_f32> kRollEntrySlope{"kRollEntrySlope", F(5.0f)};
ImageConstant<be_f32> kRollExitSlope{"kRollExitSlope", F(5.0f)};
ImageConstant<be_f32> kRollSteerEnd{"kRollSteerEnd", F(0.9f)};
ImageConstant<be_f32> kRollSwingEnd{"kRollSwingEnd", F(0.5f)};
ImageConstant<be_f32> kRollSwingTarget{"kRollSwingTarget", F(1.0f)};
ImageConstant<be_f32> kPitchYawSmoothing{"kPitchYawSmoothing", F(0.5f)};
ImageConstant<be_f32> kRollSmoothing{"kRollSmoothing", F(0.5f)};
// Together with kLimitSoftnessBase this line starts at 0.5 for an input of zero and reaches 1 at
// an input of 2.
ImageConstant<be_f32> kLimitSoftnessSlope{"kLimitSoftnessSlope", F(0.25f)};
ImageConstant<be_f32> kLimitSoftnessBase{"kLimitSoftnessBase", F(0.5f)};
ImageConstant<be_f32> kSnapDistance{"kSnapDistance", F(0.01f)};
ImageConstant<be_f32> kContactBlend{"kContactBlend", F(0.2f)};

ImageConstant<be_f32> kRollRate{"kRollRate", F(6.2831855f)};
ImageConstant<be_f32> kRollFullTurn{"kRollFullTurn", F(6.2831855f)};
ImageConstant<be_f32> kRollNegativeFullTurn{"kRollNegativeFullTurn", F(-6.2831855f)};
// In radians, about seven eighths of kRollFullTurn, with roughly 0.78 left to turn.
ImageConstant<be_f32> kRollSlowDownStart{"kRollSlowDownStart", F(5.5f)};
ImageConstant<be_f32> kRollSlowDownFactor{"kRollSlowDownFactor", F(1.5f)};
ImageConstant<be_f32> kRollSlowDownMinimum{"kRollSlowDownMinimum", F(0.3f)};
ImageConstant<be_f32> kRollAcceleration{"kRollAcceleration", F(0.3f)};
// One over two pi, so kRollFullTurn comes out as 1 and half a turn as 0.5.
ImageConstant<be_f32> kRollAngleToAmount{"kRollAngleToAmount", F(0.15915494f)};

ImageConstant<be_f32> kBrakeFactor{"kBrakeFactor", F(0.5f)};

// An absolute length, finer than float can resolve at larger coordinates: near 40, neighbouring
// floats are about 3.8e-6 apart.
ImageConstant<be_f32> kDistanceEpsilon{"kDistanceEpsilon", F(1.0e-6f)};

ImageConstant<be_f32> kViewMargin{"kViewMargin", F(2.0f)};
ImageConstant<be_f32> kDepthLimit{"kDepthLimit", F(40.0f)};
ImageConstant<be_f32> kDepthLimitInEvent{"kDepthLimitInEvent", F(20.0f)};

ImageConstant<be_f32> kSmallBodyRadiusCut{"kSmallBodyRadiusCut", F(0.25f)};
ImageConstant<be_f32> kAlignedAxisLimit{"kAlignedAxisLimit", F(0.5f)};

ImageConstant<be_f32> kStepFactor{"kStepFactor", F(4.0f)};
ImageConstant<be_f32> kPushScale{"kPushScale", F(1.0f)};
ImageConstant<be_f32> kSteerRate{"kSteerRate", F(0.1f)};
ImageConstant<be_f32> kMinorFactor{"kMinorFactor", F(0.05f)};
ImageConstant<be_f32> kSteerDecay{"kSteerDecay", F(0.1f)};
ImageConstant<be_f32> kSteerWeightStart{"kSteerWeightStart", F(0.1f)};
ImageConstant<be_f32> kBendScale{"kBendScale", F(2.0f)};
ImageConstant<be_f32> kOffsetGain{"kOffsetGain", F(2.0f)};
// Equal to kPitchSpan but held separately, so a change here does not carry over.
ImageConstant<be_f32> kPitchBand{"kPitchBand", F(8.0f)};
ImageConstant<be_f32> kPitchWeightScale{"kPitchWeightScale", F(0.5f)};
ImageConstant<be_f32> kPitchSpan{"kPitchSpan", F(8.0f)};

}  // namespace korvend::player
