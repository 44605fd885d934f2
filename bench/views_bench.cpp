// The view manager's pass with eight open views, its own work with none open,
// and its stages on one view (pose, planes, matrices, the whole view update);
// the scaled sphere test over a table of spheres. On the null backend,
// renderer calls included.

#include "bench/gl_bench_device.h"
#include "game/score/view_settings.h"
#include "game/views/view_manager.h"
#include "game/views/view_matrices.h"
#include "game/views/view_planes.h"
#include "game/views/view_pose.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace korvend::views {
namespace {

// Task 5's init, then views 4..7 opened in the four pose modes that derive.
void SetUpViews() {
  render::EnsureGlBenchDevice();
  score::SetViewSize(1280.0f, 720.0f);
  ViewManagerInit(0);
  const uint8_t modes[] = {kViewModeAngles, kViewModeLookAt, kViewModeOrbit, kViewModeScreen};
  for (int id = 4; id < kViewCount; ++id) {
    OpenView(id);
    ViewRecord& view = gViewTable->views[id];
    view.mode = modes[id - 4];
    view.param_a[0] = 1.0f;
    view.param_b[1] = 0.5f;
    view.param_b[2] = -4.0f;
    view.param_c = 6.0f;
  }
}

void BM_ViewManagerUpdateEightViews(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpViews();
  for (auto _ : bench) ViewManagerUpdate(0);
}
BENCHMARK(BM_ViewManagerUpdateEightViews);

// The pass's own work with every view closed: the display values, the
// filing by slot, the default views and view 3's flipped copy.
void BM_ViewManagerUpdateNoOpenView(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpViews();
  for (int id = 0; id < kViewCount; ++id) CloseView(id);
  for (auto _ : bench) ViewManagerUpdate(0);
}
BENCHMARK(BM_ViewManagerUpdateNoOpenView);

// Stages of one view's update: 0 pose (orbit), 1 planes, 2 matrices, 3 the
// whole UpdateView (with the centre in pixels and the projection scale).
void BM_ViewUpdateStage(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpViews();
  const GuestPtr<ViewRecord> view = ViewAt(6);
  const int64_t stage = bench.range(0);
  for (auto _ : bench) {
    switch (stage) {
      case 0: UpdateViewPose(view); break;
      case 1: BuildViewPlanes(view); break;
      case 2: BuildViewMatrices(view); break;
      default: UpdateView(view); break;
    }
  }
}
BENCHMARK(BM_ViewUpdateStage)->DenseRange(0, 3);

void BM_IsSphereInViewScaled(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpViews();
  constexpr uint32_t kSpheres = 256;
  GuestStackScratch table(kSpheres * 4 * sizeof(be_f32));
  be_f32* spheres = table.as<be_f32>();
  for (uint32_t i = 0; i < kSpheres; ++i) {
    // Inside, beside, behind and beyond the view, by turns.
    spheres[4 * i + 0] = static_cast<float>(i % 7) * 40.0f - 120.0f;
    spheres[4 * i + 1] = static_cast<float>(i % 5) * 10.0f - 20.0f;
    spheres[4 * i + 2] = i % 4 == 2 ? 5.0f : -static_cast<float>(i % 13) * 90.0f - 2.0f;
    spheres[4 * i + 3] = static_cast<float>(i % 3) * 0.5f + 0.01f;
  }
  uint32_t visible = 0;
  for (auto _ : bench) {
    for (uint32_t i = 0; i < kSpheres; ++i) {
      visible += IsSphereInViewScaled(GuestPtr<const be_f32>(table.address() + 16 * i), spheres[4 * i + 3]);
    }
    benchmark::DoNotOptimize(visible);
  }
  bench.SetItemsProcessed(bench.iterations() * kSpheres);
}
BENCHMARK(BM_IsSphereInViewScaled);

}  // namespace
}  // namespace korvend::views
