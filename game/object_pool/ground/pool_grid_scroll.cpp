#include "game/object_pool/ground/pool_grid_scroll.h"

#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <array>

namespace korvend::object_pool {
namespace {

// The full-grid snapshot one scroll works from; kept by the module, the
// grid is too large for the guest stack.
std::array<PoolTile, kPoolTileCount> gSnapshot;

void TakeSnapshot(const PoolLayer& layer) {
  for (uint32_t i = 0; i < kPoolTileCount; ++i) CopyPoolTile(gSnapshot[i], layer.tiles[i]);
}

const PoolTile& SnapshotAt(int32_t column, int32_t row) { return gSnapshot[column * kPoolGridSize + row]; }

void MarkWrapped(PoolTile& tile) {
  tile.fresh = 1;
  ReleasePoolTile(tile);
}

bool IsBandFadeLayout(const PoolLayer& layer) {
  if (layer.layoutEntry == 0u) return false;
  const auto* entry = GuestRecord<PoolLayoutEntry>(layer.layoutEntry.get());
  return entry->callbackWords[0].get() == GuestPtrTo(&(*kBandFadeTileTable)[0]).address();
}

}  // namespace

int32_t ScrolledRowCount(const PoolLayer& layer) {
  const int32_t rows = layer.gridRows.get();
  if (!IsBandFadeLayout(layer)) return rows;
  const int32_t reduction = std::clamp(layer.rowScroll.get() - 1, 0, 11);
  return std::clamp(rows - reduction, 1, kPoolGridSize);
}

int32_t ScrollLayerGrid(PoolLayer& layer) {
  if (layer.columnStep == 0 && layer.rowStep == 0) return 0;
  const int32_t columns = std::clamp(layer.gridColumns.get(), 0, kPoolGridSize);
  const int32_t rows = std::clamp(ScrolledRowCount(layer), 0, kPoolGridSize);
  if (columns == 0 || rows == 0) return 1;
  const int32_t column_step = layer.columnStep.get() % columns;
  const int32_t row_step = layer.rowStep.get() % rows;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) TileAt(layer, c, r).fresh = 0;
  }
  TakeSnapshot(layer);
  if (column_step != 0) {
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        const int32_t source = column_step < 0 ? (c + columns - 1) % columns : (c + 1) % columns;
        PoolTile& tile = TileAt(layer, c, r);
        CopyPoolTile(tile, SnapshotAt(source, r));
        if (c + column_step < 0 || c + column_step >= columns) MarkWrapped(tile);
      }
    }
  }
  TakeSnapshot(layer);
  if (row_step != 0) {
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t source = row_step < 0 ? (r + rows - 1) % rows : (r + 1) % rows;
      for (int32_t c = 0; c < columns; ++c) {
        PoolTile& tile = TileAt(layer, c, r);
        CopyPoolTile(tile, SnapshotAt(c, source));
        if (r + row_step < 0 || r + row_step >= rows) MarkWrapped(tile);
      }
    }
  }
  return 1;
}

}  // namespace korvend::object_pool
