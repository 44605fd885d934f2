#include "game/object_pool/ground/pool_grid_scroll.h"

#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cstring>

namespace korvend::object_pool {
namespace {

// A column's tiles lie together (rows inner), so a column scroll moves
// whole column runs and a row scroll moves each run by one tile.
void MoveTiles(PoolTile* dst, const PoolTile* src, int32_t count) {
  std::memmove(static_cast<void*>(dst), src, static_cast<size_t>(count) * sizeof(PoolTile));
}

// The line that leaves one edge, held while the others move up to it.
PoolTile gHeldLine[kPoolGridSize];

void MarkWrapped(PoolTile& tile) {
  tile.fresh = 1;
  ReleasePoolTile(tile);
}

bool IsBandFadeLayout(const PoolLayer& layer) {
  if (layer.layoutEntry == 0u) return false;
  const auto* entry = GuestRecord<PoolLayoutEntry>(layer.layoutEntry.get());
  return entry->callbackWords[0].get() == GuestPtrTo(&(*kBandFadeTileTable)[0]).address();
}

// Every tile (c, r) takes tile (c + 1, r)'s content for a positive step,
// (c - 1, r)'s for a negative one, around the grid's columns.
void RotateColumns(PoolLayer& layer, int32_t columns, int32_t rows, int32_t step) {
  PoolTile* first = &TileAt(layer, 0, 0);
  PoolTile* last = &TileAt(layer, columns - 1, 0);
  if (step > 0) {
    MoveTiles(gHeldLine, first, rows);
    for (int32_t c = 0; c + 1 < columns; ++c) MoveTiles(&TileAt(layer, c, 0), &TileAt(layer, c + 1, 0), rows);
    MoveTiles(last, gHeldLine, rows);
  } else {
    MoveTiles(gHeldLine, last, rows);
    for (int32_t c = columns - 1; c > 0; --c) MoveTiles(&TileAt(layer, c, 0), &TileAt(layer, c - 1, 0), rows);
    MoveTiles(first, gHeldLine, rows);
  }
}

// Every tile (c, r) takes tile (c, r + 1)'s content for a positive step,
// (c, r - 1)'s for a negative one, around the grid's rows.
void RotateRows(PoolLayer& layer, int32_t columns, int32_t rows, int32_t step) {
  for (int32_t c = 0; c < columns; ++c) {
    PoolTile* run = &TileAt(layer, c, 0);
    if (step > 0) {
      MoveTiles(gHeldLine, run, 1);
      MoveTiles(run, run + 1, rows - 1);
      MoveTiles(run + rows - 1, gHeldLine, 1);
    } else {
      MoveTiles(gHeldLine, run + rows - 1, 1);
      MoveTiles(run + 1, run, rows - 1);
      MoveTiles(run, gHeldLine, 1);
    }
  }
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
  if (column_step != 0) {
    RotateColumns(layer, columns, rows, column_step);
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        if (c + column_step < 0 || c + column_step >= columns) MarkWrapped(TileAt(layer, c, r));
      }
    }
  }
  if (row_step != 0) {
    RotateRows(layer, columns, rows, row_step);
    for (int32_t r = 0; r < rows; ++r) {
      if (r + row_step >= 0 && r + row_step < rows) continue;
      for (int32_t c = 0; c < columns; ++c) MarkWrapped(TileAt(layer, c, r));
    }
  }
  return 1;
}

}  // namespace korvend::object_pool
