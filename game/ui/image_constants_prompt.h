#pragma once
// Data of the title image that the three-choice prompt reads, named by
// role: its panel's two parts and their preset, the text scale, the line
// spacing, the line format, the class tables and the service names.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

namespace korvend::ui {

extern ImageConstant<UiName> kChoiceLinePart;   // the lines' first height
extern ImageConstant<UiName> kChoiceTextPart;   // the lines' pen x
extern ImageConstant<be_f32> kChoicePointPreset;
extern ImageConstant<be_f32> kChoiceTextScale;
extern ImageConstant<be_f32> kChoiceLineSpacing;
extern ImageConstant<core::ImageText<4>> kChoiceLineFormat;

extern ImageConstant<core::ImageText<16>> kChoicePromptName;
extern ImageConstant<core::ImageText<16>> kChoiceStripName;
extern ImageConstant<core::ImageText<16>> kGenericServiceName;
extern GuestClassTable<core::kServiceClassSlotCount> kChoicePromptClass;  // 0x820028B0
extern GuestClassTable<core::kServiceClassSlotCount> kChoiceMenuClass;    // 0x820027EC

}  // namespace korvend::ui
