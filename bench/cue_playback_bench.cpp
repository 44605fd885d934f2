// The sound player's cue path (targets): a request written (300 ns) and one
// joining the last of 166 pending (1 us), the start of 166 pending requests
// on the effect slots (60 us), the look after 66 active slots (15 us), and the
// pan of one position over four outputs (150 ns).

#include "game/audio/cue_requests.h"
#include "game/audio/cue_starts.h"
#include "game/audio/cue_voices.h"
#include "game/audio/effect_slot_update.h"
#include "game/audio/sound_panning.h"
#include "game/audio/sound_player_record.h"
#include "bench/bench_title_heaps.h"
#include "generated/default/guest_thread.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::audio {
namespace {

// A player with the set-up's volumes and a full pool; its slots have no
// engine voice, so the engine's share is the glue's zero checks.
uint32_t Player() {
  bench::ReadyTitleAndHeaps();
  std::memset(static_cast<void*>(gSoundPlayer.get()), 0, sizeof(SoundPlayer));
  SoundPlayer& p = *gSoundPlayer;
  p.effects_volume = 1.0f;
  p.level_weight_a = 1.0f;
  p.level_weight_b = 0.35f;
  ResetVoicePool(gSoundPlayer.address());
  return gSoundPlayer.address();
}

// The list and the pool are set up again, untimed, each time they run out.
void BM_PlaySoundCue(benchmark::State& state) {
  const uint32_t player = Player();
  for (auto _ : state) {
    if (gSoundPlayer->request_count == 166) {
      state.PauseTiming();
      Player();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(PlaySoundCue(player, 0x33, 0, 0, 1.0f));  // not in the cue table: all 145 rows read
  }
}
BENCHMARK(BM_PlaySoundCue);

void BM_PlaySoundCueJoiningTheLastOf166(benchmark::State& state) {
  const uint32_t player = Player();
  const auto fill = [&] {
    Player();
    for (int32_t i = 0; i < 166; ++i) PlaySoundCue(player, i, 0, 0, 1.0f);
  };
  fill();
  for (auto _ : state) {
    if (gSoundPlayer->free_voices == 0u) {
      state.PauseTiming();
      fill();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(PlaySoundCue(player, 165, 0, kCueJoin, 1.0f));
  }
}
BENCHMARK(BM_PlaySoundCueJoiningTheLastOf166);

void BM_ProcessPendingCues166(benchmark::State& state) {
  const uint32_t player = Player();
  for (auto _ : state) {
    state.PauseTiming();
    Player();
    for (int32_t i = 0; i < 166; ++i) PlaySoundCue(player, i, 0, i % 7 == 0 ? kCuePersistent : 0u, 1.0f);
    state.ResumeTiming();
    ProcessPendingCues(player);
  }
}
BENCHMARK(BM_ProcessPendingCues166);

void BM_UpdateEffectSlots66(benchmark::State& state) {
  const uint32_t player = Player();
  for (auto _ : state) {
    state.PauseTiming();
    for (EffectSlot& s : gSoundPlayer->slots) {
      s.active = 1;
      s.countdown = 5;
    }
    gSoundPlayer->flags = kSoundRestoreRequest;
    state.ResumeTiming();
    UpdateEffectSlots(player);
  }
}
BENCHMARK(BM_UpdateEffectSlots66);

void BM_PanQuadFromPosition(benchmark::State& state) {
  Player();
  GuestStackScratch out(16);
  const auto at = [&](uint32_t k) { return GuestPtr<be_f32>(out.address() + 4 * k); };
  float x = 0.1f;
  for (auto _ : state) {
    PanQuadFromPosition(x, 0.4f, at(0), at(1), at(2), at(3));
    x = x > 0.9f ? -0.9f : x + 0.013f;
    benchmark::DoNotOptimize(out.as<be_f32>()[0]);
  }
}
BENCHMARK(BM_PanQuadFromPosition);

}  // namespace
}  // namespace korvend::audio
