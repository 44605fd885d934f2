// The stage's player tasks on the null backend: the 'PLCT' and 'PLET'
// updates for two records in play (record 0 local, record 1 from the
// roster), their later steps still empty, each with its type-1 model
// instance updated; the measure is at most 10 us per frame, the counter
// gives the model-instance update's share. Beside it one accessor call, at
// most 20 ns; the main record's special-mode and sound steps in special
// mode, at most 1.5 us; and one boost sprite queued over the recording
// backend, at most 2 us.

#include "bench/gl_bench_device.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_model_instance.h"
#include "game/player/player_boost_sprite.h"
#include "game/player/player_record_life.h"
#include "game/player/player_records.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_tasks.h"
#include "game/player/player_sounds.h"
#include "game/player/player_special_mode.h"
#include "game/player/player_vector_queries.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace korvend::player {
namespace {

void SetUpRecords() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = *PlayerRecordAt(i);
    r.index = i;
    r.number = i + 1;
    r.play_state = kPlayInPlay;
    r.body_kind = 1;
    r.meter_max = 100;
    r.meter_target = 50;
    r.flags = kPlayerVisible | kPlayerFadeIn | (i == 0 ? kPlayerLocal : 0u);
  }
  PlayerEffectsInit(GuestPtrTo(PlayerRecordAt(0)));
}

void BM_PlayerTasksFrame(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpRecords();
  const GuestPtr<PlayerRecord> records = GuestPtrTo(PlayerRecordAt(0));
  double instance_seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    PlayerControlUpdate(records);
    PlayerEffectsUpdate(records);
    ++frames;
    if ((frames & 1023) == 0) {
      const auto start = std::chrono::steady_clock::now();
      UpdatePlayerModelInstance(records);
      UpdatePlayerModelInstance(GuestPtrTo(PlayerRecordAt(1)));
      instance_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const double samples = static_cast<double>(frames / 1024);
  state.counters["instances_us"] = samples > 0 ? instance_seconds / samples * 1e6 : 0.0;
  PlayerEffectsExit(records);
  for (int i = 0; i < kPlayerRecordCount; ++i) DestroyPlayerRecord(GuestPtrTo(PlayerRecordAt(i)));
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_PlayerTasksFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerAccessor(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpRecords();
  GuestStackScratch out(12);
  const GuestPtr<be_f32> v(out.address());
  int32_t player = -1;
  for (auto _ : state) {
    PlayerGetPositionOf(player, v);
    benchmark::DoNotOptimize(PlayerGetVariant(player));
    player = -1 - player;  // -1, 0, -1, ...
  }
  PlayerEffectsExit(GuestPtrTo(PlayerRecordAt(0)));
}
BENCHMARK(BM_PlayerAccessor);

// Record 0 in special mode with its button held and its sound slots held
// (the stand-ins answer an entry), the gauge topped up so the mode runs on.
void BM_PlayerSpecialModeAndSounds(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpRecords();
  tasks::InitFrameTimer();  // durations in frames
  PlayerRecord& r = *PlayerRecordAt(0);
  r.state = 2;
  r.flags = r.flags | kPlayerTopFlag;
  r.speed_factor = 0.5f;
  r.motion_params.words[kGaugeDrainWord] = 0.25f;
  r.motion_params.words[kSpecialClockRateWord] = 0.5f;
  tasks::gGameClock->rate = 1.0f;
  tasks::PadStateSlot(0)->held = 0x400;
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&r);
  for (auto _ : state) {
    r.fill_level = 1.0f;
    UpdatePlayerSpecialMode(record);
    UpdatePlayerSounds(record);
  }
  if ((r.flags & kPlayerStatus) == 0u) state.SkipWithError("special mode never started");
  tasks::PadStateSlot(0)->held = 0u;
  PlayerEffectsExit(record);
}
BENCHMARK(BM_PlayerSpecialModeAndSounds);

constexpr int32_t kQueueBatch = 256;

void BM_PlayerBoostSprite(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  render::EnsureGlBenchDevice();
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  SetUpRecords();
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  render::glMatrixMode(render::kGlModelview);
  PlayerRecord& r = *PlayerRecordAt(0);
  r.flags = r.flags | kPlayerStatus;
  r.effect_size = 1.5f;
  for (int i = 0; i < 16; ++i) r.model_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&r);
  sprites::SpriteResetQueue();
  int32_t queued = 0;
  for (auto _ : state) {
    if (queued == kQueueBatch) {  // a frame's worth of sprites, then the queue starts again
      sprites::SpriteResetQueue();
      queued = 0;
    }
    r.effect_radius = r.effect_radius + 1.0f;
    DrawPlayerBoostSprite(record);
    ++queued;
  }
  if (sprites::gSpriteQueueState->records_used != queued) state.SkipWithError("the boost sprite was not queued");
  PlayerEffectsExit(record);
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_PlayerBoostSprite);

}  // namespace
}  // namespace korvend::player
