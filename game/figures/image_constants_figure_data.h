#pragma once
// Title-image data of the figure data files: their names.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::figures {

// Formatted with one integer, kRigAnimFileNumber.
extern ImageConstant<core::ImageText<32>> RigAnimFileNameFormat;
inline constexpr int32_t kRigAnimFileNumber = 0;
extern ImageConstant<core::ImageText<16>> RigDescFileNameFormat;
extern ImageConstant<core::ImageText<16>> RigAnimNameFileName;

}  // namespace korvend::figures
