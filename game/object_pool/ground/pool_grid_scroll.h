#pragma once
// Rotates a layer's tile grid by the latest scroll step: every tile takes
// its neighbour's content, the line that leaves one edge comes back on the
// other, marked fresh and with its tile effects released, for the layer
// callback to refill.

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

// 0 when neither columnStep nor rowStep is set (nothing touched), else 1.
int32_t ScrollLayerGrid(PoolLayer& layer);
// The rows that take part in the scroll: gridRows, or for the band fade
// layout (its entry's word 1 names that layout's tile table) gridRows less
// rowScroll - 1 (0 to 11), held in 1..25.
int32_t ScrolledRowCount(const PoolLayer& layer);

}  // namespace korvend::object_pool
