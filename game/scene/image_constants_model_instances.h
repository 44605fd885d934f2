#pragma once
// Title-image data of the model instances' life cycle, named by role.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::scene {

// The game-heap owner tag every instance record is allocated under.
extern ImageConstant<core::ImageText<16>> kModelInstanceOwnerTag;

}  // namespace korvend::scene
