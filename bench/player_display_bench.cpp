// The player's screen display with the null backend: the reticle's update
// at most 2 us; the reticle's and the head-up display's drawing with every
// part shown (the counters, the icons, three lives as a count and the
// energy) at most 30 us; the display slots' update with the resident
// figure and the three pop-ups' objects made at most 15 us.

#include "bench/player_bench_record.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/memory/heap_set.h"
#include "game/player/player_hud.h"
#include "game/player/player_reticle.h"
#include "game/player/player_scene_slots.h"
#include "game/score/view_settings.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::player {
namespace {

GuestPtr<PlayerRecord> SetUpDisplay() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  draw::gDrawAssetModule->shared_factor = 1.0f;
  score::SetViewSize(1280.0f, 720.0f);
  PlayerRecord& r = ResetMainPlayerRecord();
  r.flags = kPlayerLocal | kPlayerTopFlag | kPlayerStatus | kPlayerFadeIn;
  r.state = 2;
  r.count_a = 4;
  r.meter_max = 100;
  r.meter_shown = 64;
  r.meter_target = 40;
  return GuestPtrTo(&r);
}

void BM_UpdatePlayerReticle(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  for (auto _ : state) {
    UpdatePlayerReticle(record);
    benchmark::DoNotOptimize(record->reticle_offset[0]);
  }
}
BENCHMARK(BM_UpdatePlayerReticle);

void BM_DrawPlayerReticleAndHud(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  record->reticle.sub_state = 4;
  for (auto _ : state) {
    DrawPlayerReticle(record);
    DrawPlayerHud(record);
    state.PauseTiming();
    draw::ResetDrawLayers();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawPlayerReticleAndHud);

void BM_UpdatePlayerSceneSlots(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GuestPtr<PlayerRecord> record = SetUpDisplay();
  UpdatePlayerSceneSlots(record);
  UpdatePlayerSceneSlots(record);
  for (auto _ : state) {
    record->meter_shown = 64;
    UpdatePlayerSceneSlots(record);
    benchmark::DoNotOptimize(record->meter_shown);
  }
}
BENCHMARK(BM_UpdatePlayerSceneSlots);

}  // namespace
}  // namespace korvend::player
