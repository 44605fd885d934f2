// The player's hits and lives on the null backend: the main record's hit
// step and timers with 64 actors of the player class in the pool and none
// touching, at most 3 us; one knock-down frame of the thrown body, at most
// 3 us; and one frame of the continue countdown, at most 0.5 us.

#include "bench/actor_bench_world.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/player/player_continue_countdown.h"
#include "game/player/player_hits.h"
#include "game/player/player_knockdown.h"
#include "game/player/player_records.h"
#include "game/player/player_timers.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace korvend::player {
namespace {

constexpr int kActorCount = 64;

PlayerRecord& SetUpMainRecord() {
  std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
  PlayerRecord& r = *PlayerRecordAt(0);
  r.play_state = kPlayInPlay;
  r.flags = kPlayerLocal | kPlayerVisible;
  r.state = 2;
  r.meter_max = 100;
  r.meter_target = 100;
  r.motion_params.words[kBodyRadius] = 2.0f;
  r.indicator_id = 2;
  r.indicator_timer = 1.0e9f;  // the indicator fades through the whole run
  r.clip_rate = 1.0f;
  return r;
}

void BM_PlayerHitsAndTimers(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  actors::SetUpActorBenchWorld();
  tasks::InitFrameTimer();
  if (actors::StartActorPoolTask() == 0u) {
    state.SkipWithError("no actor pool");
    return;
  }
  const uint32_t spawn = actors::NewSpawnRecord(3);
  actors::ActorSpawnRecord& s = *GuestRecord<actors::ActorSpawnRecord>(spawn);
  s.kind_mask = actors::kClassPlayer;
  s.spawn_flags = actors::kSpawnSphereTests;
  int spawned = 0;
  for (int i = 0; i < kActorCount; ++i) {
    s.spawn_position[0] = static_cast<float>(100 * (i % 8)) + 1000.0f;  // far from the craft at the origin
    s.spawn_position[1] = static_cast<float>(100 * (i / 8));
    const uint32_t node = actors::SpawnActor(spawn);
    if (node == 0u) continue;
    ++spawned;
    actors::ActorNode& n = actors::NodeAt(node);
    for (int k = 0; k < 3; ++k) n.last_world_position[k] = n.previous_world_position[k] = s.spawn_position[k];
  }
  if (spawned != kActorCount) state.SkipWithError("the pool refused an actor");
  PlayerRecord& r = SetUpMainRecord();
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&r);
  for (auto _ : state) {
    UpdatePlayerHits(record);
    UpdatePlayerTimers(record);
  }
  if (r.meter_target != 100) state.SkipWithError(("the craft was hit, mode " + std::to_string(r.hit_mode.get()) + " actor " + std::to_string(r.hit_actor.get())).c_str());
  actors::TearDownActorBenchWorld();
}
BENCHMARK(BM_PlayerHitsAndTimers);

void BM_PlayerKnockdownThrownFrame(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  actors::SetUpActorBenchWorld();
  tasks::InitFrameTimer();
  PlayerRecord& r = SetUpMainRecord();
  r.state = 4;
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&r);
  UpdatePlayerKnockdown(record);  // the start
  for (auto _ : state) {
    r.state_timer = 100;  // the throw goes on
    UpdatePlayerKnockdown(record);
  }
  if (r.sub_state != kKnockThrown) state.SkipWithError("the throw ended");
  actors::TearDownActorBenchWorld();
}
BENCHMARK(BM_PlayerKnockdownThrownFrame);

void BM_UpdateContinueCountdown(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  actors::SetUpActorBenchWorld();
  tasks::InitFrameTimer();
  PlayerRecord& r = SetUpMainRecord();
  r.play_state = kPlayInPlay | kPlayOut;
  r.result_mode = kCountdownRunning;
  const GuestPtr<PlayerRecord> record = GuestPtrTo(&r);
  for (auto _ : state) {
    r.continue_count = 1000;
    UpdateContinueCountdown(record);
  }
  if (r.result_mode != kCountdownRunning) state.SkipWithError("the countdown ended");
  actors::TearDownActorBenchWorld();
}
BENCHMARK(BM_UpdateContinueCountdown);

}  // namespace
}  // namespace korvend::player
