#pragma once
// The constants of the trail, wobble and oriented sprite emitters.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::effects {

// Trails: a newer neighbour smaller than the minimum gap size gets no gap
// sprites; the pair weight averages two trail weights (and turns a size
// into a culling radius), the triple weight three; a gap rotation above the
// wrap limit loses the wrap step once.
extern ImageConstant<be_f32> kTrailMinimumGapSize;
extern ImageConstant<be_f32> kTrailPairWeight;
extern ImageConstant<be_f32> kTrailTripleWeight;
extern ImageConstant<be_f32> kTrailRotationWrapLimit;
extern ImageConstant<be_f32> kTrailRotationWrapStep;
// Wobble jitter: (unit random - centre) x scale x the definition's amplitude.
extern ImageConstant<be_f32> kWobbleJitterCentre;
extern ImageConstant<be_f32> kWobbleJitterScale;
// Oriented sprites: the culling radius per unit of the larger of size and
// height.
extern ImageConstant<be_f32> kOrientedCullRadiusScale;

}  // namespace korvend::effects
