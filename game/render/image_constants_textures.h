#pragma once
// Data of the title image that the texture calls use.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// The level-of-detail bias a texture record gets at its first bind.
extern ImageConstant<be_f32> kTextureDefaultLodBias;
// Anisotropy at or below this changes nothing. The same word is the clear
// depth the texture resolves pass.
extern ImageConstant<be_f32> kTextureAnisotropyThreshold;
// A border colour channel times this, truncated, is its byte.
extern ImageConstant<be_f32> kTextureBorderScale;
// The owner tag the game heap keeps with renderer-allocated texels.
extern ImageConstant<core::ImageText<16>> kTextureOwnerTag;

}  // namespace korvend::render
