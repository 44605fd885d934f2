/*
 * Counts and logs each release request without closing anything; the count lasts until it is
 * cleared, so callers can check that the request came.
 */
#include "game/object_pool/pool_live_layer.h"

#include "platform/runtime/logging.h"

namespace korvend::object_pool {
namespace {
uint32_t gReleaseCount = 0;
}  // namespace

void ReleasePoolLiveLayer() {
  ++gReleaseCount;
  VELA_LOG("object_pool", spdlog::level::debug, "ReleasePoolLiveLayer: the pool has no live layer yet");
}

uint32_t PoolLiveLayerReleaseCount() { return gReleaseCount; }
void ClearPoolLiveLayerReleaseCount() { gReleaseCount = 0; }

}  // namespace korvend::object_pool
