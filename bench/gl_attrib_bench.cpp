// The attribute stack on the null backend in normal mode: a push of every
// group, one change, and the pop that re-sends the changed group; and the
// whole render-state reset the device set-up runs.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_render_state_reset.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::render {
namespace {

void BM_PushDepthFuncPop(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  for (auto _ : bench) {
    glPushAttrib(kGlAllAttribBits);
    glDepthFunc(kGlAlways);
    glPopAttrib();
  }
}
BENCHMARK(BM_PushDepthFuncPop)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ResetRenderState(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  for (auto _ : bench) ResetRenderState(RenderState());
}
BENCHMARK(BM_ResetRenderState)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
