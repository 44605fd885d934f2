/*
 * Places the 13-character owner tag in the image as an ImageText<16>; a longer tag has to fit that
 * size.
 */
#include "game/scene/image_constants_model_instances.h"

namespace korvend::scene {

ImageConstant<core::ImageText<16>> kModelInstanceOwnerTag{"kModelInstanceOwnerTag",
                                                          core::MakeImageText<16>("ModelInstance")};

}  // namespace korvend::scene
