// The depth-blur table of a kind-31 request: the band from the focus depth
// and the 256 ramp entries; then the whole request with its upload and the
// focus composite, renderer calls included.

#include "bench/built_render_targets.h"
#include "bench/gl_bench_device.h"
#include "bench/physical_blocks.h"
#include "game/flow/depth_blur_request.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/views/view_table.h"
#include "game/tasks/task_calls.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

// Times the depth-blur work at two scopes: the first benchmark computes the band and fills the
// table on its own, the second issues the complete request through the renderer. Both load the
// title image first and use matching focus values, an eye depth of -2, distances of 1 and 101 and
// widths of 40 and 60, so their times can be set side by side.
void BM_DepthBlurTable(benchmark::State& bench) {
  LoadTitleImage();
  DepthBlurTable table;
  float eye_z = -2.0f;
  for (auto _ : bench) {
    // Makes the compiler treat the depth as changed on each pass, so the band can't be folded to a
    // constant or computed once ahead of the loop.
    benchmark::DoNotOptimize(eye_z);
    BuildDepthBlurTable(ComputeDepthBlurBand(eye_z, 1.0f, 101.0f, 40, 60), table);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_DepthBlurTable);

void BM_DrawDepthBlurRequest(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::BuiltRenderTargets targets;
  views::ViewTable& views = *views::gViewTable;
  views::ViewRecord& view = views.views[0];
  views.default_view = GuestPtrTo(&view);
  view.mode = views::kViewModeLookAt;
  view.param_b[2] = -2.0f;
  view.near_dist = 1.0f;
  view.far_dist = 101.0f;
  GuestStackScratch request(sizeof(DepthBlurRequestWords));
  request.as<DepthBlurRequestWords>()->near_width = 40;
  request.as<DepthBlurRequestWords>()->far_width = 60;
  bench::PhysicalBlocks blocks;
  const uint32_t work = blocks.Take(sizeof(screen_effects::ScreenEffectWork), 0x20000404);
  // The clear covers the whole work record, so it has to come before the source target is stored.
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(screen_effects::ScreenEffectWork));
  GuestRecord<screen_effects::ScreenEffectWork>(work)->source_target =
      screen_effects::GetRenderTargetEntry(screen_effects::kSceneTarget);
  int32_t pass = 0;
  for (auto _ : bench) {
    // The post-increment numbers the iterations 0, 1, 2 and so on, so successive draws run under
    // different pass indices.
    tasks::TaskState().pass_index = pass++;
    DrawDepthBlurRequest(work, request.address());
  }
}
BENCHMARK(BM_DrawDepthBlurRequest);

}  // namespace
}  // namespace korvend::flow
