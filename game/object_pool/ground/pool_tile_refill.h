#pragma once
// What the layer callbacks do to a layer's tiles after its grid scroll:
// the three refill rules for the tiles that wrapped in (unique, by class,
// by index), and the drives of the point-chain objects on the tiles and of
// the layer's own chain object.

#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_records.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

// Draws for one fresh tile before it keeps its wrapped content.
inline constexpr int32_t kUniqueRefillDrawLimit = 1000;

// One weighted draw of 0..100 over the 11 entries: the first whose running
// weight sum reaches it, or null when the whole table falls short.
const TileVariantEntry* DrawUniqueEntry(const std::array<TileVariantEntry, 11>& table);
// Every fresh tile gets a weighted draw of the table; at most one tile of
// the grid shows special1 or special2 afterwards, and one already on a
// non-fresh tile blocks any new one.
void RefillUnique(PoolLayer& layer, const std::array<TileVariantEntry, 11>& table, int32_t special1,
                  int32_t special2);
// Fresh tiles by their current sprite: slot 40's elements 5, 13, 6, 14
// kept, its 4, 12, 7, 15 drawn from class entries 0..1, the others 3..6.
void RefillByClass(PoolLayer& layer);
// Fresh tiles by their current sprite: slot 29's elements 4, 5 kept, its
// 0..3 drawn from index entries 0..3, the others 6..8; without variants,
// with the index's effect list.
void RefillByIndex(PoolLayer& layer);

// Mode 0 for all ten objects of every tile.
void ResetTileObjects(PoolLayer& layer);
// Objects 0..2 of every tile: mode 0 and the tile's rowValueB (the rest
// value for a fresh tile after a scroll, marking it pending), held in
// rest..layerValue.
void DriveTileObjects(PoolLayer& layer, bool scrolled);
// The layer's chain object at the view position less the layer-object
// depth, with the layer's value; mode 0 while the scene layer's flag is set.
void DriveLayerObject(PoolLayer& layer);

}  // namespace korvend::object_pool
