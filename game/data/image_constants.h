#pragma once
// Title-image data of the game data area.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::data {

// Owner tag of the heap blocks that hold a load request's path copy.
extern ImageConstant<core::ImageText<8>> kLoadPathOwnerTag;

}  // namespace korvend::data
