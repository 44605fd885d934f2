#pragma once
// The title-image data of model drawing and of the sprite-animation table:
// the frame-name format of sprite lists, the neutral draw value and its
// tolerance, the shader parameters' default, the angle epsilon, the fade's
// offset vector, the sprite-animation file's name and the scale of its
// second output.

#include "game/core/image_text.h"
#include "game/models/image_address_words.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::models {

// "<lower-cased name><two-digit frame>": the sprite-list frame names.
extern ImageConstant<core::ImageText<8>> kModelFrameNameFormat;
// R and T: a draw value within T of R draws without a shader record.
extern ImageConstant<be_f32> kModelNeutralDrawValue;
extern ImageConstant<be_f32> kModelDrawValueTolerance;
// The vertex parameters a record takes without tracks, and the last two
// components of each parameter it sets.
extern ImageConstant<be_f32> kShaderParamDefault;
// AngleBetweenVectorsClamped answers 0 below this product of lengths.
extern ImageConstant<be_f32> kModelAngleEpsilon;
// Added to the fade's normalised view direction.
extern ImageConstant<std::array<be_f32, 4>> kModelFadeOffset;

extern ImageConstant<core::ImageText<32>> kSpriteAnimFileName;
// The word the table's request takes its file name from.
extern ImageAddressWords<1> kSpriteAnimFileNameWord;
// Ks: the factor of the second output of the curves.
extern ImageConstant<be_f32> kSpriteAnimOutputBScale;

}  // namespace korvend::models
