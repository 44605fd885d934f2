// Task 9 on the null backend: one update of 32 markers over the demo
// marker model, each projected and placed and its animation advanced (at
// most 40 us). The levels stay, so no transition starts.

#include <benchmark/benchmark.h>

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_bank.h"
#include "game/score/object_holder_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvend::score {
namespace {

// Made for each benchmark; its task ends with it.
struct MarkerScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  uint32_t work = 0;

  MarkerScene() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    banks.Install(2, tools::DemoSceneBanks()[2].second);
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    view.proj_scale = 100.0f;
    if (CreateObjectHolderTask(0) == 0u) Fail("no task 9");
    const tasks::TaskPtr task(*gObjectHolderTask);
    tasks::RunTaskInitNow(task);
    work = tasks::GetTaskWorkArea(task);
    GuestStackScratch point(3 * sizeof(be_f32));
    be_f32* p = point.as<be_f32>();
    for (int32_t i = 0; i < kHolderPoolSize; ++i) {
      const uint32_t entry = AddHolderEntry(0);
      if (entry == 0u) Fail("the pool refused a marker");
      p[0] = static_cast<float>(i) - 16.0f;
      p[1] = 2.0f;
      p[2] = -100.0f;
      SetHolderEntry(entry, point.address(), 1 + i % 3);
    }
    UpdateObjectHolderTask(work);  // the rises start
  }
  ~MarkerScene() { tasks::DestroyAllTasks(); }
  MarkerScene(const MarkerScene&) = delete;
  MarkerScene& operator=(const MarkerScene&) = delete;
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "object holder bench: %s\n", what);
    std::abort();
  }
};

void BM_ObjectHolderUpdate32(benchmark::State& state) {
  MarkerScene s;
  for (auto _ : state) UpdateObjectHolderTask(s.work);
}
BENCHMARK(BM_ObjectHolderUpdate32);

}  // namespace
}  // namespace korvend::score
