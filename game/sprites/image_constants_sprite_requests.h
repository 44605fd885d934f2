#pragma once
// Title-image data of the sprite draw requests: the radius scale of the
// visibility test and the draw entries' diagnostic format.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::sprites {

// The row sums of the model-view's 3 x 3 block, times K1 / sqrt(K2), give
// the vector whose length scales the radius: an unscaled model-view keeps it.
extern ImageConstant<be_f32> kSpriteRadiusScaleK1;
extern ImageConstant<be_f32> kSpriteRadiusScaleK2;

// Debug-print format of an id that names no element (the debug print is
// silent).
extern ImageConstant<core::ImageText<32>> kSpriteNoElementFormat;

}  // namespace korvend::sprites
