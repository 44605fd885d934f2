#pragma once
// Constants of the title image that the stage reference points and the
// frame composer's passes read, named by role. The zero and unit constants
// are the maths area's kZero and kOne; the normalisation addend is the
// effects' kNormaliseAddend, the one constant the program adds wherever it
// scales a vector by a reciprocal square root.

#include "game/figures/brmv_points.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::figures {

// [group][player flag][point]: how each reference point follows point A.
extern ImageConstant<BrmvParamTable> kBrmvParamTable;
// The magnification and minification filter of render target 11's texture
// on unit 6 in the sprite layer pass.
extern ImageConstant<be_f32> kSpriteLayerFilter;
// The alpha render target 11 is cleared to before the mirrored layers.
extern ImageConstant<be_f32> kMirrorPassClearAlpha;

}  // namespace korvend::figures
