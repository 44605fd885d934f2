#pragma once
// Title-image data of the sprite pass drawing: the alpha thresholds of the
// blended sub-passes and the shader record that the element flag bit 31
// asks for. The other thresholds are the shared 0, 1 and 0.5 of game/math.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::sprites {

// Fragments at or below the threshold are not drawn: the blended sub-pass
// of passes 0 and 3, and that of passes 1, 2 and 4.
extern ImageConstant<be_f32> kSpriteBlendedDepthThreshold;
extern ImageConstant<be_f32> kSpriteBlendedThreshold;

extern ImageConstant<core::ImageText<16>> kSpriteProgramRecordName;

}  // namespace korvend::sprites
