// Task 45 over eight walking figures (two 23-node players each) on the demo
// figure data, null backend: its update at most 150 us a frame
// (BM_UpdateSpriteRigTask), its draw into the sprite queue, with package
// 33's parts and ground sprite, at most 60 us (BM_DrawSpriteRigTask).

#include "bench/bench_sprite_data.h"
#include "bench/bench_sprite_package.h"
#include "bench/kept_gl_matrices.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/hand_made_view.h"
#include "tools/demo_sprite_packages.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace korvend::figures {
namespace {

constexpr const char* kBench = "sprite_rigs_bench";
constexpr int kFigures = 8;
constexpr int32_t kWalk = 1;
constexpr uint32_t kPackage = 33;

// The GL matrices the view and the figures load are put back when the stage
// ends.
struct RigStage {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread's stack
  GuestThreadContext thread;
  bench::KeptGlMatrices matrices;  // the view's matrices go through the GL layer
  sprites::BenchBlockScope blocks;
  std::unique_ptr<test::DemoSpriteRigs> rigs;
  uint32_t figures[kFigures] = {};

  RigStage() {
    score::SetViewSize(1280.0f, 720.0f);
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    views::ViewManagerInit(0);
    math::ConstructMatrixStack();
    test::MakeCurrentView(0);
    rigs = std::make_unique<test::DemoSpriteRigs>();
    if (!rigs->Error().empty()) sprites::BenchFail(kBench, rigs->Error().c_str());
    for (int f = 0; f < kFigures; ++f) {
      uint32_t& figure = figures[f];
      figure = AllocSpriteRig();
      if (figure == 0u) sprites::BenchFail(kBench, "no figure");
      SetSpriteRigKind(figure, 0);
      SetSpriteRigAnimation(figure, kWalk);
      // A row in front of the view.
      SpriteRig& rig = SpriteRigAt(figure);
      rig.placement[3] = static_cast<float>(f - kFigures / 2);
      rig.placement[7] = -1.0f;
      rig.placement[11] = -10.0f;
      SetSpriteRigPlacement(figure, GuestPtr<const be_f32>(GuestPtrTo(rig.placement).address()));
    }
  }
  // Package 33 loaded and every figure posed and drawn whatever the screen
  // test says.
  void ReadyToDraw() {
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    const tools::SpriteModelSpec model = tools::DemoPackageModel(kPackage);
    std::vector<tools::DirectoryName> names;
    for (uint32_t i = 0; i < model.elements.size(); ++i) {
      names.push_back({model.elements[i].name, static_cast<int32_t>(kPackage << 16 | i)});
    }
    sprites::LoadBenchSpriteModel(kBench, static_cast<int32_t>(kPackage), model, names);
    UpdateSpriteRigTask(SpriteRigWorkArea());
    for (uint32_t figure : figures) SetSpriteRigCulling(figure, 0);
  }
  ~RigStage() {
    tasks::DestroyAllTasks();
    rigs.reset();
  }
};

void BM_UpdateSpriteRigTask(benchmark::State& bench) {
  RigStage stage;
  const uint32_t work = SpriteRigWorkArea();
  for (auto _ : bench) UpdateSpriteRigTask(work);
  bench.SetItemsProcessed(bench.iterations() * kFigures);
}
BENCHMARK(BM_UpdateSpriteRigTask)->Unit(benchmark::kMicrosecond);

void BM_DrawSpriteRigTask(benchmark::State& bench) {
  RigStage stage;
  stage.ReadyToDraw();
  const uint32_t work = SpriteRigWorkArea();
  for (auto _ : bench) {
    bench.PauseTiming();
    sprites::SpriteResetQueue();
    bench.ResumeTiming();
    DrawSpriteRigTask(work);
  }
  const int32_t queued = sprites::gSpriteQueueState->records_used;
  if (queued != kFigures * 12) sprites::BenchFail(kBench, "the figures did not queue their twelve parts each");
  bench.counters["sprites"] = queued;
  bench.SetItemsProcessed(bench.iterations() * kFigures);
}
BENCHMARK(BM_DrawSpriteRigTask)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
