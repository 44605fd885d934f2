/*
 * Defines the tuning values of the scene layer's effects and timed records, each registered under
 * its own name.
 */
#include "game/stage/scene_layer/image_constants_scene_effects.h"

#include <numbers>

namespace korvend::stage {

ImageConstant<be_f32> kGroupEffectDuration{"kGroupEffectDuration", be_f32{120.0f}};
ImageConstant<be_f32> kEffectOffsetFar{"kEffectOffsetFar", be_f32{40.0f}};
ImageConstant<be_f32> kEffectOffsetNear{"kEffectOffsetNear", be_f32{8.0f}};
ImageConstant<be_f32> kBackScale{"kBackScale", be_f32{2.0f}};
ImageConstant<be_f32> kEffectDirZ{"kEffectDirZ", be_f32{1.0f}};
// Half a turn, so the effect faces opposite to its point's angle.
ImageConstant<be_f32> kYawOffset{"kYawOffset", be_f32{std::numbers::pi_v<float>}};
ImageConstant<be_f32> kScatterYMin{"kScatterYMin", be_f32{0.5f}};
ImageConstant<be_f32> kScatterYMax{"kScatterYMax", be_f32{2.0f}};
ImageConstant<be_f32> kScatterZMax{"kScatterZMax", be_f32{1.5f}};
ImageConstant<be_f32> kDriftScale{"kDriftScale", be_f32{0.5f}};
ImageConstant<be_f32> kDriftDepthLimit{"kDriftDepthLimit", be_f32{-20.0f}};
ImageConstant<be_f32> kFadeHeightLimit{"kFadeHeightLimit", be_f32{100.0f}};
// With these values the fade is 1 up to height 20, 1 - 40 x 0.0125 = 0.5 at 60 and 0 at 100, just
// where the height limit ends it.
ImageConstant<be_f64> kFadeBase{"kFadeBase", be_f64{20.0}};
ImageConstant<be_f64> kFadeSlope{"kFadeSlope", be_f64{0.0125}};
ImageConstant<be_f64> kFadeMax{"kFadeMax", be_f64{1.0}};
ImageConstant<be_f64> kFadeMin{"kFadeMin", be_f64{0.0}};
// The empty initialiser makes all four floats zero.
ImageConstant<std::array<be_f32, 4>> kNormalizeBias{"kNormalizeBias", {}};
ImageConstant<be_f32> kTimedEffectParamA{"kTimedEffectParamA", be_f32{1.0f}};
ImageConstant<be_f32> kTimedEffectParamB{"kTimedEffectParamB", be_f32{1.5f}};

}  // namespace korvend::stage
