// Task 1's update in a steady mode: no request, an installed frame handler
// that returns at once, no error held.

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/app_mode_task.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_state_block.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::app_modes {
namespace {

void BM_AppModeTaskUpdateSteady(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  *flow::gGameFrameRecord = flow::GameFrameRecord{};
  flow::SetSystemStatusCode(0);
  AppModeRecord& record = *gAppModeRecord;
  record = AppModeRecord{};
  record.current_mode = kPackageWaitMode;
  record.requested_mode = kNoMode;
  record.deferred_mode = kNoMode;
  record.frame_handler = GuestAddressOf<&AppModeEmptyHandler>();
  for (auto _ : bench) AppModeTaskUpdate(0);
  benchmark::DoNotOptimize(record.end_of_update_byte);
}
BENCHMARK(BM_AppModeTaskUpdateSteady);

}  // namespace
}  // namespace korvend::app_modes
