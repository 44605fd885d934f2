#pragma once
// Constants of the scene tasks, named by role: the expanding spheres.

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

}  // namespace korvend::score
