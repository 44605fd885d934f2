/*
 * Defines the named values that steer the particles of formats 2 to 5 and the emitters that draw
 * them: jitter and wobble ranges, bounce, gravity, fading, and the emitters' colour and matrix
 * inputs.
 */
#include "game/effects/image_constants_particles.h"

namespace korvend::effects {

ImageConstant<be_f32> kEffectLowerJitter{"kEffectLowerJitter", be_f32{-1.0f}};
ImageConstant<be_f32> kEffectSizeFactorCeiling{"kEffectSizeFactorCeiling", be_f32{1.5f}};
ImageConstant<be_f32> kEffectWobbleStepLow{"kEffectWobbleStepLow", be_f32{-0.05f}};
ImageConstant<be_f32> kEffectWobbleStepHigh{"kEffectWobbleStepHigh", be_f32{0.05f}};
ImageConstant<be_f32> kEffectBounceFriction{"kEffectBounceFriction", be_f32{0.8f}};
ImageConstant<be_f32> kEffectMotionTimeScale{"kEffectMotionTimeScale", be_f32{1.0f}};
ImageConstant<be_f32> kEffectSparkGravity{"kEffectSparkGravity", be_f32{0.04f}};
// Opposite in sign to the spark gravity and a quarter of its size.
ImageConstant<be_f32> kEffectFlameGravity{"kEffectFlameGravity", be_f32{-0.01f}};
ImageConstant<be_f32> kEffectTrailFadeStep{"kEffectTrailFadeStep", be_f32{16.0f}};
ImageConstant<be_f32> kEffectFlameRotationFloor{"kEffectFlameRotationFloor", be_f32{-0.5f}};
// Brings an alpha of 0..255 to 0..1: 51 becomes 0.2.
ImageConstant<be_f32> kEmitterAlphaScale{"kEmitterAlphaScale", be_f32{1.0f / 255.0f}};
// The identity, so a position passes through it unchanged.
ImageConstant<std::array<be_f32, 16>> kEmitterDefaultMatrix{
    "kEmitterDefaultMatrix",
    {be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},
     be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}}};
// All zero, so adding it leaves the stretch direction as it is.
ImageConstant<std::array<be_f32, 4>> kEmitterDirectionBias{
    "kEmitterDirectionBias", {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}}};

}  // namespace korvend::effects
