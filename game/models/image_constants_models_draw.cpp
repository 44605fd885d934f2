/*
 * Gives the model-drawing and sprite-animation constants their initial image values.
 */
#include "game/models/image_constants_models_draw.h"

namespace korvend::models {

// The number is padded but not cut: "fire" with frame 7 gives "fire07", with frame 123 "fire123".
ImageConstant<core::ImageText<8>> kModelFrameNameFormat{"kModelFrameNameFormat", core::MakeImageText<8>("%s%02d")};
ImageConstant<be_f32> kModelNeutralDrawValue{"kModelNeutralDrawValue", be_f32{1.0f}};
// With the neutral value 1.0, a draw value of 0.9995 counts as neutral and 0.998 does not.
ImageConstant<be_f32> kModelDrawValueTolerance{"kModelDrawValueTolerance", be_f32{0.001f}};
ImageConstant<be_f32> kShaderParamDefault{"kShaderParamDefault", be_f32{0.0f}};
ImageConstant<be_f32> kModelAngleEpsilon{"kModelAngleEpsilon", be_f32{1.0e-6f}};
ImageConstant<std::array<be_f32, 4>> kModelFadeOffset{"kModelFadeOffset", std::array<be_f32, 4>{}};

ImageConstant<core::ImageText<32>> kSpriteAnimFileName{"kSpriteAnimFileName",
                                                       core::MakeImageText<32>("model\\sprite.anm")};
// Holds the guest address of the name above, filled in at image load.
ImageAddressWords<1> kSpriteAnimFileNameWord{"kSpriteAnimFileNameWord", {&kSpriteAnimFileName}};
ImageConstant<be_f32> kSpriteAnimOutputBScale{"kSpriteAnimOutputBScale", be_f32{0.5f}};

}  // namespace korvend::models
