#pragma once
// How a pool layer gets its layout and gives it back: set-up from an entry
// of the layout table, release, copy, clearing, and the override record that
// keeps eighteen values of layer 0 from one pool update to the next.

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

// Every byte zero, then every tile's sprite and overlay ids -1.
void ClearPoolLayer(PoolLayer& layer);
void CopyPoolTile(PoolTile& dst, const PoolTile& src);
// The destination shares the source's package, resource and object
// references: only one of the two may be released later.
void CopyPoolLayer(PoolLayer& dst, const PoolLayer& src);
// load_now 1: the packages are loaded at once and the layer is drawn; 0:
// they are queued and the caller marks the layer drawn once they are in.
void SetUpPoolLayer(PoolLayer& layer, GuestPtr<PoolLayoutEntry> entry, uint8_t load_now);
// Nothing unless the layer is in use; afterwards every byte is zero.
void ReleasePoolLayer(PoolLayer& layer);
void CapturePoolLayerOverride(PoolWorkArea& work);
void ApplyPoolLayerOverride(PoolWorkArea& work);

// The layout entry of index n (-1 when n is outside the table, logged).
GuestPtr<PoolLayoutEntry> PoolLayoutEntryAt(int32_t n);

}  // namespace korvend::object_pool
