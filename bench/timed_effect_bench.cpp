// Task 53 every frame: its update with two running channels (one waiting
// behind the other) and the blink step, and its draw in gameplay at the
// play step, where the prompt and a panel of three items (the label and a
// two-digit count) are queued on the draw layers after the per-pass reset.

#include "game/app_modes/app_mode_record.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/timed_effect_draw.h"
#include "game/flow/timed_effect_task.h"
#include "game/flow/timed_effects.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/score/view_settings.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

constexpr int32_t kLongEffect = 1 << 30;
constexpr uint32_t kQueuedItems = 4;

// After the title image and a guest thread.
TimedEffectWorkPtr StartTimedEffectTask() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
  CreateTimedEffectTask();
  tasks::RunTaskPass();
  return GuestPtrTo(FindTimedEffectWork());
}

void BM_TimedEffectTaskUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const TimedEffectWorkPtr work = StartTimedEffectTask();
  app_modes::gAppModeRecord->current_mode = 3;
  SetTimedEffectChannel(4, -1, 1, kLongEffect);
  SetTimedEffectChannel(9, -1, 3, kLongEffect);
  for (auto _ : bench) {
    TimedEffectTaskUpdate(work);
    benchmark::DoNotOptimize(work->output_bits.get());
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_TimedEffectTaskUpdate);

void BM_TimedEffectTaskDrawAtPlayStep(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const TimedEffectWorkPtr work = StartTimedEffectTask();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  score::SetViewSize(1280.0f, 720.0f);
  app_modes::gAppModeRecord->current_mode = 7;
  work->mode = 7;
  work->pulse_counter = 10;
  gGameState->step = 10;
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  player::PlayerRecordAt(0)->play_state = 0x2;
  settings::gSettingsBlockA->options.bytes[0] = 0;
  // No count left shows the prompt; "-10" draws its two digits.
  *settings::gRemainingCount = -10;
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    TimedEffectTaskDraw(work);
  }
  const uint32_t queued = draw::DrawLayerAt(static_cast<int32_t>(kPromptItemLayer.value()))->count;
  if (queued != kQueuedItems) bench.SkipWithError("the draw did not queue the prompt and three panel items");
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_TimedEffectTaskDrawAtPlayStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::flow
