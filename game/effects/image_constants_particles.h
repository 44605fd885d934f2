#pragma once
// The constants of the particle formats 2 to 5 and of the emitters that draw
// the particles as sprites.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

// Formats 2 and 3: the jitter range [lower bound, unit], the random size
// factor [split, ceiling], and a raw wobble step's range.
extern ImageConstant<be_f32> kEffectLowerJitter;
extern ImageConstant<be_f32> kEffectSizeFactorCeiling;
extern ImageConstant<be_f32> kEffectWobbleStepLow;
extern ImageConstant<be_f32> kEffectWobbleStepHigh;
// Formats 4 and 5.
extern ImageConstant<be_f32> kEffectBounceFriction;
extern ImageConstant<be_f32> kEffectMotionTimeScale;
extern ImageConstant<be_f32> kEffectSparkGravity;
extern ImageConstant<be_f32> kEffectFlameGravity;
extern ImageConstant<be_f32> kEffectTrailFadeStep;
extern ImageConstant<be_f32> kEffectFlameRotationFloor;
// The emitters: alpha into the colour vector, the matrix of the
// view-independent definitions, and the bias added to a stretch direction.
extern ImageConstant<be_f32> kEmitterAlphaScale;
extern ImageConstant<std::array<be_f32, 16>> kEmitterDefaultMatrix;
extern ImageConstant<std::array<be_f32, 4>> kEmitterDirectionBias;

}  // namespace korvend::effects
