// The screen effects' render targets on the null backend: a five-stage
// composite pass into a target through both built-in programs with two
// parameters, the one-stage copy, the layer merge and the table's build.

#include <benchmark/benchmark.h>

#include "bench/built_render_targets.h"
#include "bench/gl_bench_device.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_target_merge.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

namespace korvend::screen_effects {
namespace {


void BM_CompositePassFiveStages(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::BuiltRenderTargets targets;
  GuestStackScratch set(sizeof(TextureStageSet));
  InitTextureStageSet(set.address());
  TextureStageSet& s = *set.as<TextureStageSet>();
  s.stage_count = 5;
  for (int t = 0; t < 5; ++t) s.stages[t].source = GetRenderTargetEntry(5 + t);
  s.stages[1].coord_mode = 1;
  s.stages[2].use_rect = 1;
  s.stages[2].rect[2] = 320;
  s.stages[2].rect[3] = 180;
  s.vertex_program = (*gRenderTargetPrograms)[kBuiltinVertexSlot];
  s.fragment_program = (*gRenderTargetPrograms)[kBuiltinFragmentSlot];
  GuestStackScratch vector(16);
  for (int i = 0; i < 4; ++i) vector.as<be_f32>()[i] = 0.5f;
  GuestStackScratch params(3 * sizeof(ProgramParamEntry));
  ProgramParamEntry* list = params.as<ProgramParamEntry>();
  list[0] = {be_i32{1}, be_u32{vector.address()}};
  list[1] = {be_i32{2}, be_u32{vector.address()}};
  list[2] = {be_i32{kParamListEnd}, be_u32{0}};
  s.fragment_params = params.address();
  const uint32_t target = GetRenderTargetEntry(3);
  for (auto _ : bench) RenderTargetCompositePass(target, set.address());
}
BENCHMARK(BM_CompositePassFiveStages);

void BM_CopyRenderTargetEntry(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::BuiltRenderTargets targets;
  const uint32_t target = GetRenderTargetEntry(4), source = GetRenderTargetEntry(3);
  for (auto _ : bench) benchmark::DoNotOptimize(CopyRenderTargetEntry(target, source));
}
BENCHMARK(BM_CopyRenderTargetEntry);

void BM_MergeRenderTargetLayer(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::BuiltRenderTargets targets;
  const uint32_t layer = GetRenderTargetEntry(kSpriteLayerTarget);
  for (auto _ : bench) CompositeRenderTargetEntry(layer);
}
BENCHMARK(BM_MergeRenderTargetLayer);

// Each build releases the last one's frame buffers and textures first; the
// two programs are compiled anew each time.
void BM_BuildRenderTargets(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::BuiltRenderTargets targets;
  for (auto _ : bench) SetupRenderTargetShaders();
}
BENCHMARK(BM_BuildRenderTargets)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace korvend::screen_effects
