#pragma once
// Draws one ground layer in the drawing pass: every placed tile under its
// stored matrix with its base sprite, tile sprite and overlays (bit 3), the
// tile draw callback inside its window, then the layer's tile effects.

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

// Nothing unless the layer is in use and drawn (bits 0 and 2).
void DrawPoolLayer(PoolLayer& layer);

}  // namespace korvend::object_pool
