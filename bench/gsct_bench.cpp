// One frame of the decision screen while it waits for the decision: the
// update of its eleven slots (eight objects looping) and the draw of the
// objects and both numbers, on the scene objects and the draw layers.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/gsct_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/player/player_records.h"
#include "game/figures/task47_entries.h"
#include "game/scene/scene_bank.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/decision_scene_bank.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

constexpr int kWaitingFrame = 30;

void BM_GsctFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareScreenFrame();
  korvend::test::InstalledSceneBanks banks;
  banks.Install(korvend::test::kDecisionBank, korvend::test::DecisionBank());
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  figures::ClearTask47Entries();
  const GsctWorkPtr work(core::OperatorNew(sizeof(GsctWork)));
  GsctInit(work);
  for (int i = 0; i < kWaitingFrame; ++i) GsctTaskUpdate(work);
  if (work->phase != kGsctWaiting) bench.SkipWithError("the screen did not reach its waiting phase");
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    GsctTaskUpdate(work);
    GsctTaskDraw(work);
  }
  bench.SetItemsProcessed(bench.iterations());
  GsctTaskExit(work);
  core::OperatorDelete(work.address());
}
BENCHMARK(BM_GsctFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::flow
