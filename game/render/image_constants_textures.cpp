/*
 * Supplies the texture calls with their starting bias, threshold, scale and owner tag.
 */
#include "game/render/image_constants_textures.h"

namespace korvend::render {

ImageConstant<be_f32> kTextureDefaultLodBias{"kTextureDefaultLodBias", be_f32{0.0f}};
ImageConstant<be_f32> kTextureAnisotropyThreshold{"kTextureAnisotropyThreshold", be_f32{1.0f}};
// A channel of 0.5 gives 127.5 and so byte 127.
ImageConstant<be_f32> kTextureBorderScale{"kTextureBorderScale", be_f32{255.0f}};
ImageConstant<core::ImageText<16>> kTextureOwnerTag{"kTextureOwnerTag", core::MakeImageText<16>("GlTexture")};

}  // namespace korvend::render
