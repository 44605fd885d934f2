// The stage start's task frame: phase 3 of step 7, which creates the stage
// tasks of its sixteen creators under the task hold and requests play
// (goal: at most 40 us). Each iteration starts from an empty task list.

#include "game/flow/game_state.h"
#include "game/flow/stage_start.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

void BM_StageStartCreateTasks(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  const GameStatePtr gs(gGameState.address());
  for (auto _ : bench) {
    bench.PauseTiming();
    tasks::DestroyAllTasks();  // gives back the work areas of the last frame's tasks
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    gs->step = 7;
    gs->phase = kStageStartCreateTasks;
    bench.ResumeTiming();
    StageStart(gs);
  }
  if (gs->requested_step != 8) bench.SkipWithError("the stage start did not request play");
  bench.SetItemsProcessed(bench.iterations());
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_StageStartCreateTasks);

}  // namespace
}  // namespace korvend::flow
