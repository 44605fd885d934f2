#pragma once
// Clears `placed` on the shown tiles of a layer that the current view cannot
// see: a tile stays when a corner of its footprint is in the view volume or
// when its outline crosses one of the four ground lines from the viewer to
// the far screen corners (large tiles around the viewer).

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

void CullPoolLayerTiles(PoolLayer& layer);

}  // namespace korvend::object_pool
