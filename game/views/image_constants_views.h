#pragma once
// Constants of the title image that the view manager reads, named by role.
// The cleared, unit and flip values are shared with the maths and scene
// areas: kZero, kOne and the -1 at 0x820012DC.

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::views {

inline ImageConstant<be_f32>& ClearFloat = math::kZero;
inline ImageConstant<be_f32>& UnitFloat = math::kOne;
inline ImageConstant<be_f32>& FlipFloat = scene::kMirrorFactor;

// Half an angle in, a full angle out: an angle times K_projFactor is the
// tangent's argument, an arc tangent times K_angleFactor a view angle, and
// K_projFactor times the display size the half size in pixels.
extern ImageConstant<be_f32> K_projFactor;
extern ImageConstant<be_f32> K_angleFactor;
// A reset view's vertical angle (radians) and half of it as a double, the
// argument of its horizontal angle's tangent.
extern ImageConstant<be_f32> K_defaultAngle;
extern ImageConstant<be_f64> K_defaultTanArg;
extern ImageConstant<be_f32> K_defaultFar;
// The display aspect before the first update.
extern ImageConstant<be_f32> K_defaultAspect;
// Tangent of half of view 1's horizontal angle.
extern ImageConstant<be_f64> K_view1AtanArg;
// The scaled sphere test: the projected size is K_projSizeFactor times the
// (negative) projected radius, and spheres below K_minProjSize pixels drop.
extern ImageConstant<be_f32> K_minProjSize;
extern ImageConstant<be_f32> K_projSizeFactor;

}  // namespace korvend::views
