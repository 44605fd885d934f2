#pragma once
// Task 11's layout transition: an extra layout brought in as layer 2 and
// faded in, the old layout released, the pending layout set up as layer 1
// and its packages waited for (the key-registry sprites cross-faded
// meanwhile), layer 1 moved into layer 0, and layer 2 faded out again.

#include "game/object_pool/ground/pool_records.h"

namespace korvend::object_pool {

inline constexpr int32_t kTransitionIdle = 0;
inline constexpr uint32_t kExtraLayerFlagsCleared = 0x0000000E;
inline constexpr uint32_t kExtraLayerFlagsSet = kLayerRunsCallback | kLayerDrawn | kLayerNotCulled;

// The first step of every update: a request starts the transition from
// idle, the phase written in the last pass is adopted, layer 2 drifts and
// the phase's step runs; then, while a transition runs, the cross-fade
// (phase 4 between different keys) and layer 2's height and value.
void RunPoolTransition(PoolWorkArea& work);

}  // namespace korvend::object_pool
