#pragma once
// Constants of the scene tasks, named by role: the expanding spheres and
// the selection scene.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::score {

// A sphere's maximum radius and growth per unit of clock rate, both times
// the spawn's scale; the effect's scale per unit of radius (E); the factor
// of flagged stages; the tilt of a camera-facing effect.
extern ImageConstant<be_f32> kSkwvMaxRadius;
extern ImageConstant<be_f32> kSkwvGrowth;
extern ImageConstant<be_f32> kSkwvEffectScale;
extern ImageConstant<be_f32> kSkwvStageScale;
extern ImageConstant<be_f32> kSkwvTiltAngle;

// The selection scene: the choice's time and the countdown's unit, both in
// updates before the frame factor.
extern ImageConstant<be_f32> kMselChoiceTime;
extern ImageConstant<be_f32> kMselUnit;

}  // namespace korvend::score
