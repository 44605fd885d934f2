// Task 45's update over eight walking figures (two 23-node players each) on
// the demo figure data, null backend: at most 150 us a frame
// (BM_UpdateSpriteRigTask).

#include "bench/bench_sprite_data.h"
#include "game/figures/sprite_rigs/sprite_rig_task.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/math/matrix_stack.h"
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

#include <benchmark/benchmark.h>

#include <memory>

namespace korvend::figures {
namespace {

constexpr const char* kBench = "sprite_rigs_bench";
constexpr int kFigures = 8;
constexpr int32_t kWalk = 1;

struct RigStage {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread's stack
  GuestThreadContext thread;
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
    for (uint32_t& figure : figures) {
      figure = AllocSpriteRig();
      if (figure == 0u) sprites::BenchFail(kBench, "no figure");
      SetSpriteRigKind(figure, 0);
      SetSpriteRigAnimation(figure, kWalk);
    }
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

}  // namespace
}  // namespace korvend::figures
