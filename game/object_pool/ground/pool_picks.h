#pragma once
// The pool's shared picks: each tile's sprite chosen by a row threshold, and
// weighted random picks over a range of a variant table (one draw of 0..100
// per pick, whatever the range).

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

struct TileVariantEntry {
  be_i32 weight;  // a percentage
  be_i32 sprites[2];
  be_i32 baseSpriteId;
  be_i32 transformSlotKey;
};
KORVEND_RECORD_SIZE(TileVariantEntry, 20);

// Rows nearer than the threshold show a tile's first variant, the others
// its second; tiles without variants keep their sprite. Nothing for a
// negative threshold or an empty grid.
void SelectTileVariantsByRow(PoolLayer& layer, int32_t threshold);
// The first entry of first..last whose running weight sum reaches the
// roll; null (or -1) when the range's weights fall short or it is empty.
GuestPtr<TileVariantEntry> PickWeightedEntry(GuestPtr<TileVariantEntry> table, int32_t first, int32_t last);
int32_t PickWeightedIndex(GuestPtr<TileVariantEntry> table, int32_t first, int32_t last);

}  // namespace korvend::object_pool
