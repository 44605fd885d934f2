#pragma once
// The large pool's closing of its live layer, as the stage ending asks for it.
//
// Built only as far as that caller needs: the pool (task 11) has no work
// area yet, so there is no live layer to close; the calls are counted.

#include <cstdint>

namespace korvend::object_pool {

void ReleasePoolLiveLayer();
uint32_t PoolLiveLayerReleaseCount();
void ClearPoolLiveLayerReleaseCount();

}  // namespace korvend::object_pool
