#pragma once
// The ground pool's placement pass: the pool's view transform on the matrix
// stack, layer 0 scrolled by the motion vector and turned by its heading,
// layer 1 at the far end of layer 0's remaining rows, layer 2 where the
// transition drifts it; every placed layer's tile matrices, view culling,
// row values and tile effects, and layer 0's tiles published to transform
// slots.

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

void PlacePoolLayers(PoolWorkArea& work);
// Callback (bit 1), registry scale (bit 2), tile matrices, culling, row
// values and tile effects.
void UpdatePoolLayer(PoolLayer& layer);
// placed = 1 and the world matrix of every shown tile, rows outer.
void ComputeLayerTileMatrices(PoolLayer& layer);
// Takes at most one whole tile per axis off the scroll into columnStep and
// rowStep; with bit 11 a forward row step uses up the row budget.
void WrapLayerScroll(PoolLayer& layer);
void UpdateLayerRowValues(PoolLayer& layer);
// The window of slotColumns * 2 - 1 columns around the origin and slotRows
// rows from it, cut to the grid.
void PublishLayerTileSlots(PoolLayer& layer);
// m in row-major order: a rotation about the vertical axis.
void BuildRotationYMatrix(float* m, float angle);

}  // namespace korvend::object_pool
