#pragma once
// Data of the title image that the pause menu reads, named by role: the
// service names, the window's three anchor parts, its text scale, line
// spacing and format, and the two class tables.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

namespace korvend::ui {

extern ImageConstant<core::ImageText<16>> kPauseMenuName;
extern ImageConstant<core::ImageText<16>> kPauseWindowName;
extern ImageConstant<core::ImageText<16>> kPauseDisplayName;
extern ImageConstant<core::ImageText<16>> kPauseDialogName;

// The first item's line, the last item's line (less the scale) and the
// items' column.
extern ImageConstant<UiName> kPauseFirstLinePart;
extern ImageConstant<UiName> kPauseLastLinePart;
extern ImageConstant<UiName> kPauseColumnPart;
extern ImageConstant<be_f32> kPauseTextScale;
extern ImageConstant<be_f32> kPauseLineSpacing;
extern ImageConstant<core::ImageText<4>> kPauseItemFormat;

extern GuestClassTable<core::kServiceClassSlotCount> kPauseMenuClass;    // 0x82001E68
extern GuestClassTable<core::kServiceClassSlotCount> kPauseWindowClass;  // 0x82001E14

}  // namespace korvend::ui
