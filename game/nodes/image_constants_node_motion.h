#pragma once
// Title-image data of the player-relative nodes, named by role: the motion
// model's rates, limits and factors, the motion reset's starting values,
// the update's margins and thresholds, the call-out clock thresholds and
// the screen marker's placement constants, with the marker's model-node
// and animation names. A value the steps share is named once, after its
// first role (the lead distance is the blend floor, the attack depth limit
// the variant climb cap, the lead height shift the climb limit).

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::nodes {

// The motion model.
extern ImageConstant<be_f32> kRelativeSpan;          // blend ramp end (twice its peak at the unit value), hidden time, bank drift factor
extern ImageConstant<be_f32> kRelativeGuard;         // smallest accepted divisor
extern ImageConstant<be_f32> kRelativeFollowRate;
extern ImageConstant<be_f32> kRelativeDriftConstant;
extern ImageConstant<be_f32> kRelativeClimbLimit;
extern ImageConstant<be_f32> kRelativeClimbRate;
extern ImageConstant<be_f32> kRelativeFallGain;
extern ImageConstant<be_f32> kRelativeFallSlope;
extern ImageConstant<be_f32> kRelativeFallCutOff;
extern ImageConstant<be_f32> kRelativeDescentFloor;
extern ImageConstant<be_f32> kRelativeDescentRate;
extern ImageConstant<be_f32> kRelativeDiveAcceleration;
extern ImageConstant<be_f32> kRelativeBankRate;
extern ImageConstant<be_f32> kRelativeBankDriftRate;
extern ImageConstant<be_f32> kRelativePositiveBankTarget;
extern ImageConstant<be_f32> kRelativeNegativeBankTarget;
extern ImageConstant<be_f32> kRelativeSideExitLimit;
extern ImageConstant<be_f32> kRelativeGainEasingRate;
extern ImageConstant<be_f32> kRelativeVariantDriftGain;
extern ImageConstant<be_f32> kRelativeClimbCap;
extern ImageConstant<be_f32> kRelativeVariantClimbCap;
extern ImageConstant<be_f32> kRelativeVerticalDriveFactor;
extern ImageConstant<be_f32> kRelativeVerticalRateEasing;
extern ImageConstant<be_f32> kRelativeWeaveGrowth;
extern ImageConstant<be_f32> kRelativeWeaveDecay;
extern ImageConstant<be_f32> kRelativeWeaveMinimum;
extern ImageConstant<be_f32> kRelativeWeaveMaximum;
// By (variant, player-bound): (no, no), (no, yes), (yes, no), (yes, yes).
extern ImageConstant<std::array<be_f32, 4>> kRelativeTargetDamping;
extern ImageConstant<be_f32> kRelativeLowestTargetHeight;
extern ImageConstant<be_f32> kRelativeHeightFactor;
extern ImageConstant<be_f32> kRelativeVariantDefaultHeight;
extern ImageConstant<be_f32> kRelativeOffsetEasingRate;
extern ImageConstant<be_f32> kRelativeModeTwoHeightRate;
extern ImageConstant<be_f32> kRelativeHeightRate;
extern ImageConstant<be_f32> kRelativeAngleFactor;
extern ImageConstant<be_f32> kRelativeTurnRate;
extern ImageConstant<be_f32> kRelativeVariantSideDamping;
extern ImageConstant<be_f32> kRelativeHalfAngleFactor;  // also the update's screen fraction
extern ImageConstant<be_f32> kRelativeXFollowRate;
extern ImageConstant<be_f32> kRelativeYFollowRate;
extern ImageConstant<be_f32> kRelativeFreeHeightRate;
extern ImageConstant<be_f32> kRelativeFreeAngleFactor;
extern ImageConstant<be_f32> kRelativeWeaveRateCap;
extern ImageConstant<be_f32> kRelativeDiveWeaveThreshold;
extern ImageConstant<be_f32> kRelativeDiveWeaveReference;
extern ImageConstant<be_f32> kRelativeDiveWeaveSlope;
extern ImageConstant<be_f32> kRelativeRollFactorA;
extern ImageConstant<be_f32> kRelativeRollFactorB;
extern ImageConstant<be_f32> kRelativeRollEasingRate;
extern ImageConstant<be_f32> kRelativeBlendFloor;  // also the lead point's distance

// The motion reset.
extern ImageConstant<be_f32> kRelativeReentrySide;
extern ImageConstant<be_f32> kRelativeReentryLift;
extern ImageConstant<be_f32> kRelativeVariantWeave;
extern ImageConstant<be_f32> kRelativeStandardWeave;
extern ImageConstant<be_f32> kRelativeVariantLeaveDepth;
extern ImageConstant<be_f32> kRelativeStandardLeaveDepth;
extern ImageConstant<be_f32> kRelativeWeaveRate;  // before the frame rate
extern ImageConstant<be_f32> kRelativeStartGain;
extern ImageConstant<be_f32> kRelativeDriftNumerator;  // before the frame rate

// The update.
extern ImageConstant<be_f32> kRelativeRestartAge;
extern ImageConstant<be_f32> kRelativeScreenMargin;
extern ImageConstant<be_f32> kRelativeNearMargin;
extern ImageConstant<be_f32> kRelativePlayerClearance;
extern ImageConstant<be_f32> kRelativeDiveAge;  // also the dive's height threshold
extern ImageConstant<be_f32> kRelativeLeadHeightLimit;

// The call-outs' motion clock thresholds.
extern ImageConstant<std::array<be_f32, 3>> kRelativeCalloutTimes;

// The screen marker and its direction arrow.
extern ImageConstant<be_f32> kArrowDepthLimit;    // depth and height threshold
extern ImageConstant<be_f32> kArrowLiftFade;      // per unit of depth
extern ImageConstant<be_f32> kArrowLiftScale;     // lift per fade unit, pivot lift
extern ImageConstant<be_f32> kArrowBaseLift;
extern ImageConstant<be_f32> kArrowBorder;
extern ImageConstant<be_f32> kArrowEpsilon;
extern ImageConstant<be_f32> kArrowOuterMargin;
extern ImageConstant<be_f32> kArrowOuterLow;      // the outer target on the left or top
extern ImageConstant<std::array<be_f32, 3>> kArrowNormalBias;
extern ImageConstant<be_f32> kArrowSideFactor;

extern ImageConstant<core::ImageText<16>> kRelativeMarkerName;
extern ImageConstant<core::ImageText<16>> kRelativeVariantMarkerName;
extern ImageConstant<core::ImageText<16>> kRelativeArrowName;
extern ImageConstant<core::ImageText<16>> kRelativeArrowStart;
extern ImageConstant<core::ImageText<16>> kRelativeArrowEnd;

}  // namespace korvend::nodes
