#pragma once
// Constants of the ground's life: the layer callbacks' tile-object drives,
// the transition and the parameter-set spot.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::object_pool {

// The layer's own chain object sits this far before the view (along -z).
extern ImageConstant<be_f32> kLayerObjectDepth;

// The layer callbacks' tuning: 0..2 the far start, ramp length and near
// end of the tuned depth fade, 3..5 those of the rescaled one; 6..20 the
// anchored effects' values by the player's scalar, 16 the coverage
// effect's reference distance.
inline constexpr uint32_t kLayerTuningCount = 21;
extern ImageConstant<std::array<be_f32, kLayerTuningCount>> kLayerTuning;
// The sloped depth fade: the far ramp beyond farStart, the near ramp from
// nearStart up to nearEnd, both at the slope per unit of depth.
struct SlopedDepthFade {
  be_f32 farStart;
  be_f32 slope;
  be_f32 nearStart;
  be_f32 nearEnd;
};
extern ImageConstant<SlopedDepthFade> kSlopedDepthFade;
// The rescaled fade's ramps are value x scale + offset.
extern ImageConstant<be_f32> kDepthFadeScale;
extern ImageConstant<be_f32> kDepthFadeOffset;
// A placed z times this is the depth the fades compare (ahead is positive).
extern ImageConstant<be_f32> kDepthFadeDepthFactor;

}  // namespace korvend::object_pool
