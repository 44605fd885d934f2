#pragma once
// Constants of the ground pool's placement, culling and drawing.
// (The drawing's comparison epsilon is kPoolNearEpsilon.)

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::object_pool {

// A layer's scroll wraps once it passes this fraction of a tile.
extern ImageConstant<be_f64> kPoolWrapFraction;
// The height at which layer 0 is laid.
extern ImageConstant<be_f32> kPoolLayerLift;
// The x and z scale of layer 2's tiles while the transition narrows it.
extern ImageConstant<be_f32> kPoolNarrowFactor;
// Half of a tile's pitch and of the view size: the culling footprint and
// the screen corners.
extern ImageConstant<be_f32> kPoolHalfExtentFactor;
// An overlay whose fade is below this is drawn with the fade as its alpha.
extern ImageConstant<be_f32> kPoolOverlayFadeThreshold;
// The scroll some layouts start with (x, and z where they set it).
extern ImageConstant<be_f32> kPoolSetUpScrollX;
extern ImageConstant<be_f32> kPoolSetUpScrollZ;
// The far distance the ring layout gives the view.
extern ImageConstant<be_f32> kPoolRingViewFar;

}  // namespace korvend::object_pool
