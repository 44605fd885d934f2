#pragma once
// Data of the title image that the frame timer and the game clock use.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::tasks {

// The frame timer's two scale factors and the step ratio it starts with.
extern ImageConstant<be_f32> kFrameStepFactor;
extern ImageConstant<be_f32> kFrameRateFactor;
extern ImageConstant<be_f32> kInitialStepRatio;
// measured rate = kMeasuredRateNumerator / (kMicrosecondScale * elapsed); the
// numerator is also the step ratio's floor.
extern ImageConstant<be_f32> kMeasuredRateNumerator;
extern ImageConstant<be_f32> kMicrosecondScale;

// The game clock's rate after its init.
extern ImageConstant<be_f32> kDefaultGameClockRate;

}  // namespace korvend::tasks
