#pragma once
// Constants of the title image that the pose rigs read, named by role. The
// zero and unit constants are the maths area's kZero and kOne, and the
// triangle's lower cosine bound is the image's -1.0 (scene::kMirrorFactor).

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::figures {

// Times closer than this (frames) count as equal; also the aim threshold.
extern ImageConstant<be_f32> kPoseTimeEpsilon;
// The smallest length that is normalised, and how near 1 a scale is unscaled.
extern ImageConstant<be_f32> kPoseEpsilon;
// The word binding stores in the rig header for the figure's code.
extern ImageConstant<be_u32> kPoseRigBindWord;
// K of the triangle's cosine (a² + b² - c²) / (K a b).
extern ImageConstant<be_f32> kPoseTriangleFactor;
// The owner tag of a rig's header and node array.
extern ImageConstant<core::ImageText<16>> kPoseRigAllocTag;

}  // namespace korvend::figures
