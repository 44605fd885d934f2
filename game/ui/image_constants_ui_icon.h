#pragma once
// Data of the title image for the looping UI icon: its node and its layer.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::ui {

extern ImageConstant<core::ImageText<12>> kUiIconNode;  // 0x82001344
extern ImageConstant<be_f32> kUiIconLayer;              // 0x82001350

}  // namespace korvend::ui
