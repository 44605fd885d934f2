// The player's screen display with the null backend over the demo folder's
// bank 2: the reticle's update at most 2 us; the reticle's and the head-up
// display's drawing with every part shown (the reticle and its counters, the
// thirteen slots' objects, the icons, three lives as a count and the energy)
// at most 30 us; the display slots' update with all thirteen objects made
// at most 15 us.

#include "bench/player_bench_record.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_hud.h"
#include "game/player/player_record_life.h"
#include "game/player/player_reticle.h"
#include "game/player/player_scene_slots.h"
#include "game/score/view_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/ui/front_end_mode.h"
#include "tests/support/installed_scene_banks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::player {
namespace {

GuestPtr<PlayerRecord> SetUpDisplay() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  math::ConstructMatrixStack();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  draw::gDrawAssetModule->shared_factor = 1.0f;
  score::SetViewSize(1280.0f, 720.0f);
  PlayerRecord& r = ResetMainPlayerRecord();
  r.flags = kPlayerLocal | kPlayerTopFlag | kPlayerStatus | kPlayerFadeIn;
  r.state = 2;
  r.count_a = 4;
  r.meter_max = 100;
  r.meter_shown = 24;  // the warning's second level
  r.meter_target = 20;
  r.fill_level = 1.0f;
  r.fill_height = 1.0f;
  r.speed_factor = 0.5f;
  return GuestPtrTo(&r);
}

// Every slot's object made and past its set-up: the badge under game flag
// 23, the marker in front-end mode 1, the warning at a low meter.
void MakeEverySlot(GuestPtr<PlayerRecord> record) {
  flow::gGameState->flags = flow::kGameFlagRosterPlay;
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 1;
  for (int i = 0; i < 3; ++i) UpdatePlayerSceneSlots(record);
  *ui::gFrontEndMode = -1;
  app_modes::gAppModeRecord->current_mode = 0;
  flow::gGameState->flags = 0u;
}

void BM_UpdatePlayerReticle(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  CreatePlayerMainObject(record);
  for (auto _ : state) {
    UpdatePlayerReticle(record);
    benchmark::DoNotOptimize(record->reticle_offset[0]);
  }
  DestroyPlayerRecord(record);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_UpdatePlayerReticle);

void BM_DrawPlayerReticleAndHud(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  CreatePlayerMainObject(record);
  MakeEverySlot(record);
  record->reticle.sub_state = 4;
  for (auto _ : state) {
    DrawPlayerReticle(record);
    DrawPlayerHud(record);
    state.PauseTiming();
    draw::ResetDrawLayers();
    state.ResumeTiming();
  }
  DestroyPlayerRecord(record);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_DrawPlayerReticleAndHud);

void BM_UpdatePlayerSceneSlots(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  MakeEverySlot(record);
  int made = 0;
  for (int i = 0; i < 13; ++i) made += record->slots[i].handle ? 1 : 0;
  if (made != 13) state.SkipWithError("not every slot's object was made");
  for (auto _ : state) {
    record->meter_shown = 24;
    UpdatePlayerSceneSlots(record);
    benchmark::DoNotOptimize(record->meter_shown);
  }
  DestroyPlayerRecord(record);
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_UpdatePlayerSceneSlots);

}  // namespace
}  // namespace korvend::player
