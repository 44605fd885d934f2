/*
 * Builds the pool and its load request and registers their release with atexit, which takes the
 * function's guest address. Release runs in reverse, pool first and request last.
 */
#include "game/data/file_pool_global.h"

#include "game/data/file_pool.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::data {

GuestGlobal<LoadRequest> gFilePoolLoadRequest{"FilePoolLoadRequest", PinnedAt{0x825B1FB0}};

void ConstructFilePoolGlobals() {
  InitLoadRequest(gFilePoolLoadRequest.address());
  ConstructFilePool(gFilePool.address());
  crt::atexit(GuestAddressOf<&ReleaseFilePoolGlobals>());
}

void ReleaseFilePoolGlobals() {
  DestroyFilePool(gFilePool.address());
  ReleaseLoadRequest(gFilePoolLoadRequest.address());
}

}  // namespace korvend::data
