#pragma once
// Ends a running title the way the platform layer does: by clearing the loop
// handler, which the title's main thread reads at the end of every pump.

#include "game/core/app_state.h"
#include "generated/default/guest_atomic.h"

namespace korvend::test {

inline void EndTitleLoop() {
  AtomicStore(core::gAppState->loop_handler, 0);
}

}  // namespace korvend::test
