#pragma once
// Ends a running title the way the platform layer does: by clearing the loop
// handler, which the title's main thread reads at the end of every pump.

#include "game/core/app_state.h"

#include <atomic>
#include <cstdint>

namespace korvend::test {

inline void EndTitleLoop() {
  std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(&core::gAppState->loop_handler)).store(0);
}

}  // namespace korvend::test
