#pragma once
// The tile-draw callbacks the layouts install: called for every drawn tile
// while its matrix is the top of the matrix stack, they bind the objects the
// tile carries to its place. Each takes the tile's guest address.

#include <cstdint>

namespace korvend::object_pool {

// The ten tile objects (null slots included; the object calls ignore them)
// take the top matrix, the tile's rowValueB as their value and mode 1.
void DrawTileChains(uint32_t tile);
// Each pending one of objects 0..2 takes mode 1 and the top matrix lifted
// in its own frame by its liftHeight; nothing else is touched.
void DrawTileLiftedChains(uint32_t tile);

}  // namespace korvend::object_pool
