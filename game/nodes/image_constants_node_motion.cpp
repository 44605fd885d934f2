/*
 * Defines the tuning values of the relative motion, its callouts, its markers and its arrow. They
 * are plain data, but several belong together: some are mirrored pairs, some are matched in size
 * to another constant, and nothing in the code enforces those relations. Scalars, short arrays and
 * fixed-size texts are all built the same way, from a name string and a value, and
 * NodesGuestGlobals lists every one of them.
 */
#include "game/nodes/image_constants_node_motion.h"

namespace korvend::nodes {

ImageConstant<be_f32> kRelativeSpan{"RelativeSpan", be_f32{2.0f}};
ImageConstant<be_f32> kRelativeGuard{"RelativeGuard", be_f32{0.0001f}};
ImageConstant<be_f32> kRelativeFollowRate{"RelativeFollowRate", be_f32{0.05f}};
// The dive uses this too: at 60 Hz, 12 / 60 * 0.5 gives the tenth described at
// kRelativeDiveAcceleration. Changing it therefore also changes how fast the dive speeds up.
ImageConstant<be_f32> kRelativeDriftConstant{"RelativeDriftConstant", be_f32{0.5f}};
ImageConstant<be_f32> kRelativeClimbLimit{"RelativeClimbLimit", be_f32{40.0f}};
ImageConstant<be_f32> kRelativeClimbRate{"RelativeClimbRate", be_f32{30.0f}};
ImageConstant<be_f32> kRelativeFallGain{"RelativeFallGain", be_f32{20.0f}};
ImageConstant<be_f32> kRelativeFallSlope{"RelativeFallSlope", be_f32{10.0f}};
ImageConstant<be_f32> kRelativeFallCutOff{"RelativeFallCutOff", be_f32{0.5f}};
// A negative limit, so a larger size means a lower floor: -20 would lie below -10.
ImageConstant<be_f32> kRelativeDescentFloor{"RelativeDescentFloor", be_f32{-10.0f}};
ImageConstant<be_f32> kRelativeDescentRate{"RelativeDescentRate", be_f32{12.0f}};
// Once the dive's drift passes the unit value each frame lowers the height
// by ScaleByFrameRate(this) times the drift constant of its own size, a
// tenth at 60 Hz: the fall speeds up and the node has left the view long
// before its height could overflow.
ImageConstant<be_f32> kRelativeDiveAcceleration{"RelativeDiveAcceleration", be_f32{12.0f}};
ImageConstant<be_f32> kRelativeBankRate{"RelativeBankRate", be_f32{0.04f}};
ImageConstant<be_f32> kRelativeBankDriftRate{"RelativeBankDriftRate", be_f32{0.6f}};
// Mirrored by the negative target, so a bank can go equally far to either side. Changing one alone
// makes the two sides differ.
ImageConstant<be_f32> kRelativePositiveBankTarget{"RelativePositiveBankTarget", be_f32{0.6f}};
ImageConstant<be_f32> kRelativeNegativeBankTarget{"RelativeNegativeBankTarget", be_f32{-0.6f}};
ImageConstant<be_f32> kRelativeSideExitLimit{"RelativeSideExitLimit", be_f32{1000.0f}};
ImageConstant<be_f32> kRelativeGainEasingRate{"RelativeGainEasingRate", be_f32{0.05f}};
ImageConstant<be_f32> kRelativeVariantDriftGain{"RelativeVariantDriftGain", be_f32{0.8f}};
ImageConstant<be_f32> kRelativeClimbCap{"RelativeClimbCap", be_f32{0.5f}};
ImageConstant<be_f32> kRelativeVariantClimbCap{"RelativeVariantClimbCap", be_f32{0.3f}};
ImageConstant<be_f32> kRelativeVerticalDriveFactor{"RelativeVerticalDriveFactor", be_f32{0.5f}};
ImageConstant<be_f32> kRelativeVerticalRateEasing{"RelativeVerticalRateEasing", be_f32{0.1f}};
ImageConstant<be_f32> kRelativeWeaveGrowth{"RelativeWeaveGrowth", be_f32{0.5f}};
// Works as a factor slightly below 1, so its effect depends on how often it is applied: it takes
// about 55 applications in a row to bring a value from 12, the weave maximum, down to 4, the
// minimum.
ImageConstant<be_f32> kRelativeWeaveDecay{"RelativeWeaveDecay", be_f32{0.98f}};
// Has to stay below the maximum of 12, or the range between them is empty.
ImageConstant<be_f32> kRelativeWeaveMinimum{"RelativeWeaveMinimum", be_f32{4.0f}};
ImageConstant<be_f32> kRelativeWeaveMaximum{"RelativeWeaveMaximum", be_f32{12.0f}};
// Four entries, so valid indexes are 0 to 3. Small differences add up when a factor is applied
// repeatedly: after 60 applications 0.99 keeps about 55 percent of a value, 0.96 only about 9
// percent.
ImageConstant<std::array<be_f32, 4>> kRelativeTargetDamping{
    "RelativeTargetDamping", {be_f32{0.99f}, be_f32{0.98f}, be_f32{0.97f}, be_f32{0.96f}}};
ImageConstant<be_f32> kRelativeLowestTargetHeight{"RelativeLowestTargetHeight", be_f32{-40.0f}};
ImageConstant<be_f32> kRelativeHeightFactor{"RelativeHeightFactor", be_f32{1.0f}};
// Lies above kRelativeLowestTargetHeight, -40, so a limit at that floor leaves this default alone.
// A default of -50 would not pass it unchanged.
ImageConstant<be_f32> kRelativeVariantDefaultHeight{"RelativeVariantDefaultHeight", be_f32{-20.0f}};
ImageConstant<be_f32> kRelativeOffsetEasingRate{"RelativeOffsetEasingRate", be_f32{0.03f}};
ImageConstant<be_f32> kRelativeModeTwoHeightRate{"RelativeModeTwoHeightRate", be_f32{0.05f}};
ImageConstant<be_f32> kRelativeHeightRate{"RelativeHeightRate", be_f32{0.04f}};
ImageConstant<be_f32> kRelativeAngleFactor{"RelativeAngleFactor", be_f32{0.5f}};
ImageConstant<be_f32> kRelativeTurnRate{"RelativeTurnRate", be_f32{0.05f}};
ImageConstant<be_f32> kRelativeVariantSideDamping{"RelativeVariantSideDamping", be_f32{0.02f}};
ImageConstant<be_f32> kRelativeHalfAngleFactor{"RelativeHalfAngleFactor", be_f32{0.5f}};
// Equal to the y rate but a separate object, so tuning one axis does not carry over to the other.
ImageConstant<be_f32> kRelativeXFollowRate{"RelativeXFollowRate", be_f32{0.1f}};
ImageConstant<be_f32> kRelativeYFollowRate{"RelativeYFollowRate", be_f32{0.1f}};
ImageConstant<be_f32> kRelativeFreeHeightRate{"RelativeFreeHeightRate", be_f32{0.02f}};
ImageConstant<be_f32> kRelativeFreeAngleFactor{"RelativeFreeAngleFactor", be_f32{0.8f}};
ImageConstant<be_f32> kRelativeWeaveRateCap{"RelativeWeaveRateCap", be_f32{2.0f}};
ImageConstant<be_f32> kRelativeDiveWeaveThreshold{"RelativeDiveWeaveThreshold", be_f32{1.0f}};
// Pi rounded to single precision, which lands slightly above the true value, so an equality test
// against a double-precision pi fails.
ImageConstant<be_f32> kRelativeDiveWeaveReference{"RelativeDiveWeaveReference", be_f32{3.1415927f}};
ImageConstant<be_f32> kRelativeDiveWeaveSlope{"RelativeDiveWeaveSlope", be_f32{0.3f}};
ImageConstant<be_f32> kRelativeRollFactorA{"RelativeRollFactorA", be_f32{0.02f}};
ImageConstant<be_f32> kRelativeRollFactorB{"RelativeRollFactorB", be_f32{1.0f}};
ImageConstant<be_f32> kRelativeRollEasingRate{"RelativeRollEasingRate", be_f32{0.1f}};
ImageConstant<be_f32> kRelativeBlendFloor{"RelativeBlendFloor", be_f32{5.0f}};

ImageConstant<be_f32> kRelativeReentrySide{"RelativeReentrySide", be_f32{30.0f}};
ImageConstant<be_f32> kRelativeReentryLift{"RelativeReentryLift", be_f32{10.0f}};
ImageConstant<be_f32> kRelativeVariantWeave{"RelativeVariantWeave", be_f32{3.0f}};
ImageConstant<be_f32> kRelativeStandardWeave{"RelativeStandardWeave", be_f32{6.0f}};
// Leave depths are negative, so the variant's limit lies 1000 farther out than the standard one at
// -1500. Swapping the signs or comparing them as sizes would turn the test round.
ImageConstant<be_f32> kRelativeVariantLeaveDepth{"RelativeVariantLeaveDepth", be_f32{-2500.0f}};
ImageConstant<be_f32> kRelativeStandardLeaveDepth{"RelativeStandardLeaveDepth", be_f32{-1500.0f}};
ImageConstant<be_f32> kRelativeWeaveRate{"RelativeWeaveRate", be_f32{1.2f}};
ImageConstant<be_f32> kRelativeStartGain{"RelativeStartGain", be_f32{0.5f}};
ImageConstant<be_f32> kRelativeDriftNumerator{"RelativeDriftNumerator", be_f32{1.0f}};

ImageConstant<be_f32> kRelativeRestartAge{"RelativeRestartAge", be_f32{0.0f}};
ImageConstant<be_f32> kRelativeScreenMargin{"RelativeScreenMargin", be_f32{40.0f}};
ImageConstant<be_f32> kRelativeNearMargin{"RelativeNearMargin", be_f32{5.0f}};
ImageConstant<be_f32> kRelativePlayerClearance{"RelativePlayerClearance", be_f32{15.0f}};
ImageConstant<be_f32> kRelativeDiveAge{"RelativeDiveAge", be_f32{8.0f}};
ImageConstant<be_f32> kRelativeLeadHeightLimit{"RelativeLeadHeightLimit", be_f32{-300.0f}};

// The times rise in even steps of 4, and the second one equals kRelativeDiveAge. The two are not
// linked: changing the dive age leaves the callout at 8.
ImageConstant<std::array<be_f32, 3>> kRelativeCalloutTimes{
    "RelativeCalloutTimes", {be_f32{4.0f}, be_f32{8.0f}, be_f32{12.0f}}};

ImageConstant<be_f32> kArrowDepthLimit{"ArrowDepthLimit", be_f32{-400.0f}};
ImageConstant<be_f32> kArrowLiftFade{"ArrowLiftFade", be_f32{0.0025f}};
ImageConstant<be_f32> kArrowLiftScale{"ArrowLiftScale", be_f32{12.0f}};
ImageConstant<be_f32> kArrowBaseLift{"ArrowBaseLift", be_f32{20.0f}};
ImageConstant<be_f32> kArrowBorder{"ArrowBorder", be_f32{32.0f}};
ImageConstant<be_f32> kArrowEpsilon{"ArrowEpsilon", be_f32{0.001f}};
// Twice kArrowBorder, and mirrored by kArrowOuterLow. The low side has its own constant, so a
// margin of 80 needs -80 there as well to stay even.
ImageConstant<be_f32> kArrowOuterMargin{"ArrowOuterMargin", be_f32{64.0f}};
ImageConstant<be_f32> kArrowOuterLow{"ArrowOuterLow", be_f32{-64.0f}};
ImageConstant<std::array<be_f32, 3>> kArrowNormalBias{"ArrowNormalBias", {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}}};
// A factor of -1 changes the side and keeps the size; any other magnitude would also stretch or
// shrink the value.
ImageConstant<be_f32> kArrowSideFactor{"ArrowSideFactor", be_f32{-1.0f}};

// The 16 in the type and in MakeImageText have to agree, and a new name has to fit that size. The
// longest name here, rel_marker_v, has 12 characters.
ImageConstant<core::ImageText<16>> kRelativeMarkerName{"RelativeMarkerName", core::MakeImageText<16>("rel_marker")};
ImageConstant<core::ImageText<16>> kRelativeVariantMarkerName{"RelativeVariantMarkerName",
                                                              core::MakeImageText<16>("rel_marker_v")};
ImageConstant<core::ImageText<16>> kRelativeArrowName{"RelativeArrowName", core::MakeImageText<16>("rel_arrow")};
ImageConstant<core::ImageText<16>> kRelativeArrowStart{"RelativeArrowStart", core::MakeImageText<16>("arrow_s")};
ImageConstant<core::ImageText<16>> kRelativeArrowEnd{"RelativeArrowEnd", core::MakeImageText<16>("arrow_e")};

}  // namespace korvend::nodes
