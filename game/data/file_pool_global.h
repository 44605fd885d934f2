#pragma once
// The global file pool and the load request beside it, made before the
// title's main runs and released by an exit function.

#include "game/data/load_request.h"
#include "generated/default/guest_global.h"

namespace korvend::data {

// 0x825B1FB0, directly in front of the pool.
extern GuestGlobal<LoadRequest> gFilePoolLoadRequest;

// Initialises the request, constructs the pool and registers ReleaseFilePoolGlobals.
void ConstructFilePoolGlobals();
// Releases the request and destroys the pool.
void ReleaseFilePoolGlobals();

}  // namespace korvend::data
