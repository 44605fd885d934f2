#pragma once
// Constants of the title image that the game state reads, named by role.
// The matrix base is the maths area's identity, the zero and unit constants
// and the depth slope are shared with the maths and settings areas.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

// One byte per stage 0..37; non-zero marks the stage.
extern ImageConstant<std::array<uint8_t, 38>> StageFlagTable;

// Point A at a depth: full strength up to kDepthFadeStart, fading to zero by
// kDepthFadeEnd; then scaled per axis (x and z by the scene draw's mirror
// factor, whose address the image shares) and clamped to kPointMaxLength after
// kPointOffset is added to the normalised vector.
extern ImageConstant<be_f32> kDepthFadeStart;
extern ImageConstant<be_f32> kDepthFadeEnd;
extern ImageConstant<be_f32> kPointScaleY;
extern ImageConstant<be_f32> kPointMaxLength;
extern ImageConstant<std::array<be_f32, 4>> kPointOffset;

}  // namespace korvend::flow
