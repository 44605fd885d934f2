/*
 * Runs the device set-up on the first call in a process and skips it on later ones, and drains the
 * display lists whose release was deferred. A failed set-up ends the program, so no benchmark
 * carries on without a device.
 */
#include "bench/gl_bench_device.h"

#include "game/memory/memory_hooks.h"
#include "game/core/system_state.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/graphics_device.h"
#include "platform/d3d/storage.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <cstdint>
#include <cstdlib>

namespace korvend::render {

void EnsureGlBenchDevice() {
  static const bool ready = [] {
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    // Both hooks ignore their second argument, so every block is requested with the same flags.
    d3d::SetD3DAllocator({[](uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); },
                          [](uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }});
    core::InitMemoryHooks();
    if (InitGraphicsDevice() != 1) return false;
    BuildBuiltinPrograms();
    return true;
  }();
  if (!ready) std::abort();
}

// Stops early once the queue is empty, and gives up after the third pass even if lists still wait.
void GiveBackDeletedDisplayLists() {
  // A list waits until two frames have passed since its last call.
  for (int pass = 0; pass < 3 && DisplayListState().pending_count != 0u; ++pass) ReleaseDeferredDisplayLists();
}

}  // namespace korvend::render
