/*
 * Defines the pose rigs' numeric constants and allocation tag.
 */
#include "game/figures/image_constants_pose.h"

namespace korvend::figures {

using core::MakeImageText;

ImageConstant<be_f32> kPoseTimeEpsilon{"kPoseTimeEpsilon", be_f32{0.001f}};
ImageConstant<be_f32> kPoseEpsilon{"kPoseEpsilon", be_f32{1e-5f}};
ImageConstant<be_u32> kPoseRigBindWord{"kPoseRigBindWord", be_u32{0x00000100u}};
// With 2 this is the law of cosines: a 3, b 4, c 5 give 0 / 24, a right angle.
ImageConstant<be_f32> kPoseTriangleFactor{"kPoseTriangleFactor", be_f32{2.0f}};
ImageConstant<core::ImageText<16>> kPoseRigAllocTag{"kPoseRigAllocTag", MakeImageText<16>("PoseRig")};

}  // namespace korvend::figures
