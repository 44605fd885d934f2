/*
 * Undoes what a layout hung on its layer: the burst records held by tiles, the linked and instance
 * objects, and the view's clip range. The entry points are built from the same few helpers, which
 * work on slots inside the layer's record so that a slot can be emptied in place. The grid size is
 * read from the layer itself, so the layer must still be filled in when one of them runs.
 */
#include "game/object_pool/ground/pool_release_callbacks.h"

#include "game/camera/effects/burst_steering.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/image_constants_ground_effects.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

PoolLayer& LayerAt(uint32_t layer) { return *GuestRecord<PoolLayer>(layer); }

// The zero test keeps an empty slot from reaching the burst release.
void Release(be_u32& slot) {
  if (slot != 0u) camera::ReleaseBurstRecord(slot.get());
  slot = 0;
}

// Hands over the address of the slot, not the handle in it, so the call can reach the field
// itself.
void Detach(be_u32& slot) { effects::DetachLinkedObject(GuestPtrTo(&slot).address()); }

void RestoreViewRange() { views::SetViewClipRange(math::kOne->get(), kDefaultViewFar->get()); }

// The first n objects of every tile of the authored grid, rows outer.
void ReleaseTileObjects(PoolLayer& layer, int32_t n) {
  // The limit of 25 keeps the walk inside the tile array; a grid with no rows or no columns
  // releases nothing.
  const int32_t rows = std::min(layer.gridRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.gridColumns.get(), kPoolGridSize);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      // n may be at most 10, the length of a tile's object array.
      for (int32_t i = 0; i < n; ++i) Release(tile.objects[i]);
    }
  }
}

}  // namespace

void ReleaseTileChainsAndView(uint32_t layer) {
  PoolLayer& l = LayerAt(layer);
  ReleaseTileObjects(l, 10);
  RestoreViewRange();
  Detach(l.linkedObject);
}

void ReleaseTileChainTriples(uint32_t layer) {
  PoolLayer& l = LayerAt(layer);
  ReleaseTileObjects(l, 3);
  Release(l.chainObject);
}

void ReleaseLayerLinkPair(uint32_t layer) {
  PoolLayer& l = LayerAt(layer);
  Detach(l.linkedObject);
  Detach(l.linkedObject2);
}

void ReleaseLayerLink(uint32_t layer) { Detach(LayerAt(layer).linkedObject); }

void ReleaseLayerInstancesAndView(uint32_t layer) {
  PoolLayer& l = LayerAt(layer);
  for (be_u32& object : l.instanceObjects) {
    effects::MarkInstanceUsed(object.get(), 1);
    object = 0;
  }
  Detach(l.linkedObject);
  RestoreViewRange();
}

}  // namespace korvend::object_pool
