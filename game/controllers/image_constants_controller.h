#pragma once
// Title-image data of the controller poll: the vibration level that means
// "no request" and the factor from a level to a motor speed.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::core {

// The poll drives the motors only for levels strictly above this one.
extern ImageConstant<be_f32> kVibrationOffLevel;
extern ImageConstant<be_f32> kVibrationMotorScale;

}  // namespace korvend::core
