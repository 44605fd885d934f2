// A running-mode frame of task 46 with the completion check, a transition
// held at its fade and the message script's stage list (goal: at most 4 us),
// and the flat-index search over a full 16-row event table (goal: at most
// 100 ns).

#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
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

void BM_EventSequenceFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::gFrameTimer->step_factor = 60.0f;
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  player::PlayerRecordAt(0)->scalar_a = 0.0f;
  ResetStageEventStatus();
  const GuestPtr<StageEventStatus> status = GuestPtrTo(gStageEventStatus.get());
  StageEventInit(status);
  StageEventStatus& s = *status;
  s.mode = StageEventMode::Running;
  s.flags = s.flags | StageEventFlag::EventClock;
  s.next_row = StageEventRowAddress(1, "bench");
  for (auto _ : bench) {
    // The fade step (6) with the fade level held below full.
    s.transition_step = 6;
    s.fade_level = 0.0f;
    StageEventUpdate(status);
    benchmark::DoNotOptimize(s.flags);
  }
  const bool running = s.mode == StageEventMode::Running;
  ResetStageEventStatus();  // the next benchmark finds no stage event running
  if (!running) bench.SkipWithError("the update left the running mode");
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_EventSequenceFrame);

void BM_FindStageEventRow(benchmark::State& bench) {
  LoadTitleImage();
  const StageEventRows saved = *StageEventTable;
  for (int32_t r = 0; r < kStageEventRowCount; ++r) {
    (*StageEventTable)[static_cast<size_t>(r)] =
        StageEventRow{be_u32{0}, be_i32{3 * r}, be_i32{3 * r + 1}, be_u32{static_cast<uint32_t>(3 * r + 2)}};
  }
  int32_t stage = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FindStageEventRow(stage));
    stage = stage == 48 ? 0 : stage + 1;  // every column and one miss
  }
  *StageEventTable = saved;
}
BENCHMARK(BM_FindStageEventRow);

}  // namespace
}  // namespace korvend::stage_events
