// The player on the stage with the null backend: one record update of the
// main record in its entry run (state 1) with the control flags, stage
// blend, axes, state step and world matrix, at most 3 us; and the stage
// set-up of a record (preparation, position, part objects, light entry), at
// most 40 us.

#include "bench/player_bench_record.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/memory/heap_set.h"
#include "game/player/player_record_life.h"
#include "game/player/player_record_update.h"
#include "game/player/player_records.h"
#include "game/player/player_stage_setup.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::player {
namespace {

GuestPtr<PlayerRecord> SetUpMainRecord() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  flow::LtetPoolTaskInit();
  return GuestPtrTo(&ResetMainPlayerRecord());
}

void BM_PlayerRecordUpdateEntryRun(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpMainRecord();
  ResetPlayerForStage(record);
  record->state = 1;
  for (auto _ : state) {
    record->entry_frames = 1000;  // the run never ends
    UpdatePlayerRecord(record);
  }
  benchmark::DoNotOptimize(record->model_matrix[3].get());
  DestroyPlayerRecord(record);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_PlayerRecordUpdateEntryRun);

void BM_PlayerStageSetup(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpMainRecord();
  for (auto _ : state) {
    ResetPlayerForStage(record);
    flow::UnlinkLtetEntry(4, static_cast<uint32_t>(int32_t{record->stage_entry}));
  }
  DestroyPlayerRecord(record);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_PlayerStageSetup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::player
