// Task 'MSEL' on the null backend: one update of the selection scene with
// its choice open and the shown type's model idling (at most 15 us): the
// choice input, the four items' animations, the variant parts and the
// model's motion and matrix. The timer is held up so the choice stays open.

#include <benchmark/benchmark.h>

#include "game/controllers/controller_polling.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/score/msel_model.h"
#include "game/score/msel_task.h"
#include "game/score/msel_work.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvend::score {
namespace {

constexpr int32_t kHeldTimer = 1000;

// Made for each benchmark; its tasks end with it.
struct SelectionScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  uint32_t work = 0;

  SelectionScene() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::InitFrameTimer();
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    banks.Install(4, tools::DemoSceneBanks()[4].second);
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    if (CreateMselTask() == 0u) Fail("no 'MSEL' task");
    for (int32_t frame = 0; frame < 400 && !Idling(); ++frame) tasks::RunFrameTasks();
    if (!Idling()) Fail("the choice never opened with the model idling");
    work = tasks::GetTaskWorkArea(tasks::FindTaskByTag(kMselTag));
  }
  static bool Idling() {
    const tasks::TaskPtr task = tasks::FindTaskByTag(kMselTag);
    if (!task) return false;
    const MselWork& w = *GuestRecord<MselWork>(tasks::GetTaskWorkArea(task));
    return (w.flags & kMselChoiceInput) != 0u && w.model_phase == kMselModelIdle;
  }
  ~SelectionScene() { tasks::DestroyAllTasks(); }
  SelectionScene(const SelectionScene&) = delete;
  SelectionScene& operator=(const SelectionScene&) = delete;
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "msel bench: %s\n", what);
    std::abort();
  }
};

void BM_MselUpdate(benchmark::State& state) {
  SelectionScene s;
  MselWork& w = *GuestRecord<MselWork>(s.work);
  for (auto _ : state) {
    w.timer = kHeldTimer;
    UpdateMselTask(s.work);
  }
}
BENCHMARK(BM_MselUpdate);

}  // namespace
}  // namespace korvend::score
