// The renderer's frame cycle on the null backend (the program's): the
// frame's clear and its swap, with the previous swap already presented so
// that the pacing has nothing to wait for. The blank that presents it runs
// between the timed parts.

#include "game/core/memory_hooks.h"
#include "game/core/system_state.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_swap.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/storage.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace korvend::render {
namespace {

void SetUpDevice() {
  static const bool ready = [] {
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({[](uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); },
                          [](uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }});
    core::InitMemoryHooks();
    return InitGraphicsDevice() == 1;
  }();
  if (!ready) std::abort();
}

void BM_ClearAndSwap(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpDevice();
  for (auto _ : bench) {
    kernel::SystemVblankSource().StepVblank();  // presents the last swap
    auto start = std::chrono::steady_clock::now();
    glClear(0x4500);
    SwapBuffers();
    auto end = std::chrono::steady_clock::now();
    bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_ClearAndSwap)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
