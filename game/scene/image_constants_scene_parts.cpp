/*
 * Defines the error text for an oversized scene part table as a 24-character image text.
 */
#include "game/scene/image_constants_scene_parts.h"

namespace korvend::scene {

ImageConstant<core::ImageText<24>> kPartTableLengthErrorText{"kPartTableLengthErrorText",
                                                             core::MakeImageText<24>("vector<T> too long")};

}  // namespace korvend::scene
