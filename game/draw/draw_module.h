#pragma once
// Construction of the draw path's two static objects before main, and the
// module's exit-time destructor.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "generated/default/guest_pointer.h"

namespace korvend::draw {

// Readies the 13 slots' load requests and builds the 19 layers empty.
void ConstructDrawAssetModule(GuestPtr<DrawAssetModule> module);

// Puts every layer back to the base class (18 down to 0), then releases
// the slots' load requests (12 down to 0).
void DestroyDrawAssetModule();

// The initialiser table's entries: the pool, then the module with its
// destructor registered at exit.
void ConstructDrawLayerEntryPoolGlobal();
void ConstructDrawAssetModuleGlobal();

}  // namespace korvend::draw
