/*
 * Gives the ground pool's placement, culling and drawing constants their names and starting
 * values.
 */
#include "game/object_pool/ground/image_constants_ground_placement.h"

namespace korvend::object_pool {

// Held in double precision, unlike the constants below it, so code reading it gets a be_f64 and
// not a be_f32.
ImageConstant<be_f64> kPoolWrapFraction{"PoolWrapFraction", be_f64{0.5}};
ImageConstant<be_f32> kPoolLayerLift{"PoolLayerLift", be_f32{0.0f}};
ImageConstant<be_f32> kPoolNarrowFactor{"PoolNarrowFactor", be_f32{0.5f}};
ImageConstant<be_f32> kPoolHalfExtentFactor{"PoolHalfExtentFactor", be_f32{0.5f}};
ImageConstant<be_f32> kPoolOverlayFadeThreshold{"PoolOverlayFadeThreshold", be_f32{1.0f}};
ImageConstant<be_f32> kPoolSetUpScrollX{"PoolSetUpScrollX", be_f32{0.5f}};
ImageConstant<be_f32> kPoolSetUpScrollZ{"PoolSetUpScrollZ", be_f32{-1.5f}};
ImageConstant<be_f32> kPoolRingViewFar{"PoolRingViewFar", be_f32{4000.0f}};

}  // namespace korvend::object_pool
