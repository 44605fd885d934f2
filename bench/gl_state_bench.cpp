// Render-state entry points on the null backend in normal mode: the
// capability switch with its device call and the blend factors while
// blending is on (so the control word is sent each time).

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::render {
namespace {

void BM_EnableBlend(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  for (auto _ : bench) glEnable(kGlBlend);
}
BENCHMARK(BM_EnableBlend)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BlendFunc(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  glEnable(kGlBlend);
  for (auto _ : bench) glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
}
BENCHMARK(BM_BlendFunc)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
