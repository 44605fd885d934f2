// The stage reference points' update (18 points from point A, every mode of
// the demo table) and the frame composer's ten passes with every pass on,
// empty sprite batches and draw layers and the mirrored layer pass on, over
// the render targets at 1280 x 720: on the null backend (the program's,
// the measure) and, as a report only, on the recorder. Targets: the update
// at most 2 us, the composer at most 40 us.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/built_render_targets.h"
#include "bench/gl_bench_device.h"
#include "bench/kept_gl_matrices.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/figures/brmv_task.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/flow/game_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/render_target_build.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"

namespace korvend::figures {
namespace {

void BM_UpdateBrmvTask(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch a(12);
  for (int i = 0; i < 3; ++i) a.as<be_f32>()[i] = static_cast<float>(3 * i + 5);
  flow::SetGamePointA(GuestPtr<be_f32>(a.address()));
  InitBrmvTask(0);
  for (auto _ : bench) UpdateBrmvTask(0);
}
BENCHMARK(BM_UpdateBrmvTask);

// The composer's frame: the render targets built, empty queues and layers,
// every pass on and the current set asking for the mirrored layers. The
// pass switches and the GL matrices the passes load are put back after.
struct ComposerScene {
  ComposerScene() {
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) draw::ConstructDrawLayer(draw::DrawLayerAt(n));
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    ResetStageReferences();
    object_pool::gCurrentParamSet->body.scene_to_render_target = 1;
  }
  ~ComposerScene() {
    object_pool::gCurrentParamSet->body.scene_to_render_target = 0;
    *gDrawPassSwitches = saved_switches;
  }
  ComposerScene(const ComposerScene&) = delete;
  ComposerScene& operator=(const ComposerScene&) = delete;
  bench::KeptGlMatrices matrices;
  bench::BuiltRenderTargets targets;
  DrawPassSwitches saved_switches = *gDrawPassSwitches;
};

void BM_FrameComposerAllPasses(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  ComposerScene scene;
  for (auto _ : bench) RunFrameComposer();
}
BENCHMARK(BM_FrameComposerAllPasses)->Unit(benchmark::kMicrosecond);

// Report only: the recorder is a test tool, never the measure.
void BM_FrameComposerAllPassesOnRecorder(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  {
    ComposerScene scene;
    for (auto _ : bench) {
      RunFrameComposer();
      bench.PauseTiming();
      recorder.Clear();
      bench.ResumeTiming();
    }
  }
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_FrameComposerAllPassesOnRecorder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
