#pragma once
// Constants of the ground's life: the layer callbacks' tile-object drives,
// the transition and the parameter-set spot.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::object_pool {

// The layer's own chain object sits this far before the view (along -z).
extern ImageConstant<be_f32> kLayerObjectDepth;

}  // namespace korvend::object_pool
