#include "game/controllers/image_constants_controller.h"

namespace korvend::core {

// Level 0 is off; a full level of 1 drives a motor at its top speed.
ImageConstant<be_f32> kVibrationOffLevel{"kVibrationOffLevel", be_f32{0.0f}};
ImageConstant<be_f32> kVibrationMotorScale{"kVibrationMotorScale", be_f32{65535.0f}};

}  // namespace korvend::core
