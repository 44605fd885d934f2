// One update of task 46 in the running mode with the branch prompt open and
// the music step's volume (goal: at most 5 us).

#include "game/memory/heap_set.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::stage_events {
namespace {

void BM_StageEventUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::gFrameTimer->step_factor = 60.0f;
  ResetStageEventStatus();
  const GuestPtr<StageEventStatus> status = GuestPtrTo(gStageEventStatus.get());
  StageEventInit(status);
  StageEventStatus& s = *status;
  s.mode = StageEventMode::Running;
  s.flags = s.flags | StageEventFlag::ChoiceShown | StageEventFlag::Leader | StageEventFlag::EventClock;
  s.music_table = StageMusicTable.address();
  for (auto _ : bench) {
    StageEventUpdate(status);
    benchmark::DoNotOptimize(s.flags);
  }
  const bool running = s.mode == StageEventMode::Running;
  ResetStageEventStatus();  // the next benchmark finds no stage event running
  if (!running) bench.SkipWithError("the update left the running mode");
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_StageEventUpdate);

}  // namespace
}  // namespace korvend::stage_events
