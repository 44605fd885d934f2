#pragma once
// Title-image constants of scene-object drawing, named by role. Zero, one and
// the identity are the maths area's.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::scene {

// The Hermite basis' coefficient 2 (1 is kOne, 3 the draw path's kDefaultLayer).
extern ImageConstant<be_f32> kHermiteTwo;
// -1: the mirror flags' factor on scales and z rotations.
extern ImageConstant<be_f32> kMirrorFactor;
// 0.5: a pivot taken from the model size is this fraction of it.
extern ImageConstant<be_f32> kPivotFraction;
// pi / 180: node and part angles are stored in degrees.
extern ImageConstant<be_f32> kAngleScale;

// The node walk: a frame index's addend before truncation (a double), the
// blend's quarter turn (a double), the alpha byte's scale (255), a locator
// coordinate's snap before truncation (0.5), and the two characters every
// locator node name starts with.
extern ImageConstant<be_f64> kFrameIndexAddend;
extern ImageConstant<be_f64> kFrameBlendAngle;
extern ImageConstant<be_f32> kAlphaByteScale;
extern ImageConstant<be_f32> kLocatorSnap;
extern ImageConstant<core::ImageText<4>> kLocatorPrefix;

}  // namespace korvend::scene
