#pragma once
// Data of the title image that the task manager uses.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::tasks {

// Owner tag of the work areas that the task manager allocates.
extern ImageConstant<core::ImageText<16>> kTaskWorkAreaOwnerTag;
// What both per-task time floats read after a frame's update passes.
extern ImageConstant<be_f32> kTaskTimeResetValue;

}  // namespace korvend::tasks
