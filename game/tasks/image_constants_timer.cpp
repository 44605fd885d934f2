#include "game/tasks/image_constants_timer.h"

namespace korvend::tasks {

// The logic steps 60 times a second: the step factor turns seconds into
// steps and the rate factor steps into seconds.
ImageConstant<be_f32> kFrameStepFactor{"kFrameStepFactor", be_f32{60.0f}};
ImageConstant<be_f32> kFrameRateFactor{"kFrameRateFactor", be_f32{1.0f / 60.0f}};
ImageConstant<be_f32> kInitialStepRatio{"kInitialStepRatio", be_f32{1.0f}};
// So the measured rate is frames per second.
ImageConstant<be_f32> kMeasuredRateNumerator{"kMeasuredRateNumerator", be_f32{1.0f}};
ImageConstant<be_f32> kMicrosecondScale{"kMicrosecondScale", be_f32{1.0e-6f}};

// One unit of game time per update step.
ImageConstant<be_f32> kDefaultGameClockRate{"kDefaultGameClockRate", be_f32{1.0f}};

}  // namespace korvend::tasks
