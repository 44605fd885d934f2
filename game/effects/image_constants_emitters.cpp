/*
 * Defines the named values with which the trail, wobble and oriented sprite emitters size gaps,
 * average weights, wrap rotations, jitter and cull.
 */
#include "game/effects/image_constants_emitters.h"

namespace korvend::effects {

ImageConstant<be_f32> kTrailMinimumGapSize{"kTrailMinimumGapSize", be_f32{0.01f}};
ImageConstant<be_f32> kTrailPairWeight{"kTrailPairWeight", be_f32{0.5f}};
ImageConstant<be_f32> kTrailTripleWeight{"kTrailTripleWeight", be_f32{1.0f / 3.0f}};
ImageConstant<be_f32> kTrailRotationWrapLimit{"kTrailRotationWrapLimit", be_f32{3.1415927f}};
// One full turn, so the wrapped angle points the same way: 4.0 becomes about -2.28.
ImageConstant<be_f32> kTrailRotationWrapStep{"kTrailRotationWrapStep", be_f32{6.2831853f}};
ImageConstant<be_f32> kWobbleJitterCentre{"kWobbleJitterCentre", be_f32{0.5f}};
ImageConstant<be_f32> kWobbleJitterScale{"kWobbleJitterScale", be_f32{2.0f}};
ImageConstant<be_f32> kOrientedCullRadiusScale{"kOrientedCullRadiusScale", be_f32{0.75f}};

}  // namespace korvend::effects
