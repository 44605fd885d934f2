// The task manager's share of a frame with a full pool: 127 tasks and the
// root, every handler empty, timed per task as in the running game.

#include "game/core/system_state.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/performance_counter.h"

#include <benchmark/benchmark.h>

namespace korvend::tasks {
namespace {

void IdleTaskHandler(uint32_t /*work*/) {}

constexpr GuestFunctionDef kIdleTaskFunctions[] = {GUEST_FUNCTION(IdleTaskHandler)};

// The root and 127 tasks spread over groups 1..15, all initialised.
void FillTaskPool() {
  static const GuestFunctionTable table = TitleFunctionsWith(kIdleTaskFunctions);
  InstallGuestFunctionTable(table);
  core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
  uint32_t idle = GuestAddressOf<&IdleTaskHandler>();
  InitTaskManager(idle, idle);
  for (uint32_t id = 1; id <= kTaskRecordCount - 1; ++id) {
    TaskPtr task = CreateTask(id, 0, static_cast<int32_t>(1 + id % 15));
    SetTaskHandlers(task, idle, idle, idle, idle);
  }
  RunTaskPass();
}

void BM_TaskPass127Tasks(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  FillTaskPool();
  for (auto _ : bench) RunTaskPass();
  DestroyAllTasks();
}
BENCHMARK(BM_TaskPass127Tasks);

// RunFrameTasks with four catch-up passes, then the draw pass.
void BM_TaskFrameFourCatchUps(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  FillTaskPool();
  for (auto _ : bench) {
    gFrameTimer->catch_up_count = kMaxCatchUpPasses;
    RunFrameTasks();
    RunTaskDrawPass();
  }
  DestroyAllTasks();
}
BENCHMARK(BM_TaskFrameFourCatchUps);

}  // namespace
}  // namespace korvend::tasks
