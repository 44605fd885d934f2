#pragma once
// Data of the title image for the 'OPCR' scene: the scene layer's time from
// which the scene object starts, the scene object's time from which the
// music fades out, and the object's draw layer.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::ui {

extern ImageConstant<be_f32> kOpcrStartThreshold;
extern ImageConstant<be_f32> kOpcrFadeThreshold;
extern ImageConstant<be_f32> kOpcrSceneLayer;

}  // namespace korvend::ui
