// The start-up walk over the whole initialiser table, the 28 parameter-set
// initialisers alone, and the exit run of the stubs the walk registered.

#include "game/globals/initialiser_table.h"
#include "game/globals/param_set_table.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/crt/exit_handlers.h"

#include <benchmark/benchmark.h>

namespace korvend::globals {
namespace {

// The walk builds every global afresh, the render-target table cleared with
// the rest: targets an earlier benchmark built are given back first, or
// their frame buffers and textures would hold guest memory for good.
void ReleaseBuiltRenderTargets() {
  for (const screen_effects::RenderTargetEntry& entry : screen_effects::gRenderTargets->entries) {
    if (entry.render_target.framebuffer != 0u || entry.texture_name != 0u) {
      screen_effects::ReleaseRenderTargets();
      return;
    }
  }
}

void BM_InitialiserWalk(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  ReleaseBuiltRenderTargets();
  for (auto _ : bench) {
    RunGlobalInitialisers();
    bench.PauseTiming();
    crt::RunExitHandlers();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_InitialiserWalk)->Unit(benchmark::kMillisecond);

void BM_ParamSetInitialisers(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  for (auto _ : bench) {
    for (uint32_t set = 0; set < kParamSetCount; ++set) InitParamSet(set);
  }
  benchmark::DoNotOptimize(kParamSetTable->at(27).body.fog_mode.get());
}
BENCHMARK(BM_ParamSetInitialisers)->Unit(benchmark::kMicrosecond);

void BM_ExitRun(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  ReleaseBuiltRenderTargets();
  for (auto _ : bench) {
    bench.PauseTiming();
    RunGlobalInitialisers();
    bench.ResumeTiming();
    crt::RunExitHandlers();
  }
}
BENCHMARK(BM_ExitRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::globals
