/*
 * Fills a layer's tiles from a table with one entry per grid row, so the columns of a row all look
 * alike; the second set-up runs the first and then replaces the registry key.
 */
#include "game/object_pool/ground/pool_row_table_layers.h"

#include "game/object_pool/ground/pool_records.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::object_pool {

void InitRowTableLayer(uint32_t layer_address) {
  PoolLayer& layer = *GuestRecord<PoolLayer>(layer_address);
  // 25 is both the side of the tile array and the length of the table, so r stays inside either.
  const int32_t rows = std::min(layer.gridRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.gridColumns.get(), kPoolGridSize);
  for (int32_t r = 0; r < rows; ++r) {
    PoolRowTableEntry& e = (*kPoolRowTable)[static_cast<size_t>(r)];
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      tile.spriteId = e.spriteId;
      // Points into the table entry, so the two ids read through it are spriteId and
      // secondSpriteId; those fields must stay adjacent and in that order.
      tile.variants = GuestPtrTo(&e.spriteId);
      tile.baseSpriteId = e.baseSpriteId;
      tile.transformSlotKey = e.transformSlotKey;
      for (be_i32& s : tile.overlaySprites) s = -1;
    }
  }
  layer.registryKey = kRowTableRegistryKey;
}

void InitRowTableLayerAlt(uint32_t layer) {
  InitRowTableLayer(layer);
  GuestRecord<PoolLayer>(layer)->registryKey = kRowTableRegistryKeyAlt;
}

}  // namespace korvend::object_pool
