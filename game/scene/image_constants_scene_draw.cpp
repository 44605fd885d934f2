/*
 * Defines the values that scene-object drawing reads; entries with a PinnedAt argument carry an
 * explicit image address.
 */
#include "game/scene/image_constants_scene_draw.h"

#include <numbers>

namespace korvend::scene {

ImageConstant<be_f32> kHermiteTwo{"kHermiteTwo", be_f32{2.0f}};
ImageConstant<be_f32> kMirrorFactor{"kMirrorFactor", PinnedAt{0x820012DC}, be_f32{-1.0f}};
ImageConstant<be_f32> kPivotFraction{"kPivotFraction", be_f32{0.5f}};
ImageConstant<be_f32> kAngleScale{"kAngleScale", PinnedAt{0x82003370}, be_f32{std::numbers::pi_v<float> / 180.0f}};

// Added before truncation so that rounding error cannot lose a frame: 2.99999 would truncate to 2,
// but becomes 3.00009 and gives 3.
ImageConstant<be_f64> kFrameIndexAddend{"kFrameIndexAddend", be_f64{1.0e-4}};
ImageConstant<be_f64> kFrameBlendAngle{"kFrameBlendAngle", be_f64{std::numbers::pi / 2.0}};
ImageConstant<be_f32> kAlphaByteScale{"kAlphaByteScale", be_f32{255.0f}};
ImageConstant<be_f32> kLocatorSnap{"kLocatorSnap", be_f32{0.5f}};
ImageConstant<core::ImageText<4>> kLocatorPrefix{"kLocatorPrefix", core::MakeImageText<4>("p_")};

}  // namespace korvend::scene
