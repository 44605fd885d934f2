#pragma once
// Title-image data of the character map, named by role.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::text {

// The character map's file in the game data folder.
extern ImageConstant<core::ImageText<32>> kTextMapFileName;

}  // namespace korvend::text
