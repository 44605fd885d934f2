#pragma once
// Title-image data of the scene layer's effects and timed records: the
// lifetimes, offsets, scales and ranges of the effect kinds, the drift and
// the fade of the model effect, and the timed records' firing values. Zero
// and one are the maths area's (kZero, kOne).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::stage {

// The lifetime of a kind-1 effect record, whatever the event's value.
extern ImageConstant<be_f32> kGroupEffectDuration;
// The z offset from the point of kinds 32 and 33, and of kinds 34..46.
extern ImageConstant<be_f32> kEffectOffsetFar;
extern ImageConstant<be_f32> kEffectOffsetNear;
// The scale of kind 32's preset object (and of kind 33's block).
extern ImageConstant<be_f32> kBackScale;
// The z of the spawn direction before it is turned.
extern ImageConstant<be_f32> kEffectDirZ;
// Added to a point's y angle for the effect's orientation.
extern ImageConstant<be_f32> kYawOffset;
// Kind 101's scatter: y in [min, max], z in [kDriftScale, z max].
extern ImageConstant<be_f32> kScatterYMin;
extern ImageConstant<be_f32> kScatterYMax;
extern ImageConstant<be_f32> kScatterZMax;
// The share of the path step that the effects' records drift by.
extern ImageConstant<be_f32> kDriftScale;
// Kind 32 drifts only while its point's view depth lies above this.
extern ImageConstant<be_f32> kDriftDepthLimit;
// Kind 100 fades below this height: v = max - (h - base) x slope, held in
// [min, max] (double precision).
extern ImageConstant<be_f32> kFadeHeightLimit;
extern ImageConstant<be_f64> kFadeBase;
extern ImageConstant<be_f64> kFadeSlope;
extern ImageConstant<be_f64> kFadeMax;
extern ImageConstant<be_f64> kFadeMin;
// Added to the reciprocal-scaled direction of a timed record (zero: a unit
// direction).
extern ImageConstant<std::array<be_f32, 4>> kNormalizeBias;
// The effect size of kind-0 and kind-2 timed records, and of kind 1.
extern ImageConstant<be_f32> kTimedEffectParamA;
extern ImageConstant<be_f32> kTimedEffectParamB;

}  // namespace korvend::stage
