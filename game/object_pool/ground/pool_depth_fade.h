#pragma once
// The depth fades of three layer callbacks: one overlay of each shown tile
// takes a value that is full in a middle band of placed depths and ramps
// down to the rest value beyond each end of the band.

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

enum class DepthFade {
  kTuned,     // overlay 1, the tuning's far start, ramp and near end
  kSloped,    // overlay 1, a far start, a slope and the near ramp's ends
  kRescaled,  // overlay 0, the tuning's second triple; the ramps rescaled
};

// Over the shown window, with the layer's placement on the matrix-stack
// top: a tile outside the overlay's window takes the rest value, a tile
// whose overlay sprite is not loaded keeps its value.
void FadeOverlaysByDepth(PoolLayer& layer, DepthFade variant);
// The value at scaled depth z (a value that does not compare is full).
float DepthFadeValue(DepthFade variant, float z);

}  // namespace korvend::object_pool
