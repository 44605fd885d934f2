#pragma once
// Title-image data of the scene part tables.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::scene {

// The run time's text for a table asked to outgrow what it can address.
extern ImageConstant<core::ImageText<24>> kPartTableLengthErrorText;

}  // namespace korvend::scene
