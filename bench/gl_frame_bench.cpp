// The renderer's frame cycle on the null backend (the program's): the
// frame's clear and its swap, with the previous swap already presented so
// that the pacing has nothing to wait for. The blank that presents it runs
// between the timed parts.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_swap.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/video_interrupt.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace korvend::render {
namespace {

void BM_ClearAndSwap(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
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
