// The stream players: a player created in a sound slot's block and released
// again, and one player service pass over four players in use (the playback
// core is not built yet, so the pass times the table walk, the hooks and the
// per-player service only).

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"

#include <benchmark/benchmark.h>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kRegion = 0x6D000000;
constexpr int32_t kSlotBlockSize = 143844;
constexpr uint32_t kBlockStride = 0x40000;

// The library's lock and the pools a player's objects come from.
void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    vela::GuestMemory::Commit(kRegion, 0x200000, "stream player bench");
    AcquireStreamLibraryLock();
    StartBufferTargetPool();
    StartReadRequestPool();
    StartStreamSourcePool();
    StartStreamVoicePool();
    StartReadPumpPool();
    return true;
  }();
  (void)ready;
}

void BM_CreateReleasePlayer(benchmark::State& state) {
  Ready();
  for (auto _ : state) {
    const uint32_t player = CreatePlayer(2, kRegion, kSlotBlockSize);
    benchmark::DoNotOptimize(player);
    ReleasePlayer(player);
  }
}
BENCHMARK(BM_CreateReleasePlayer);

void BM_PlayerServicePassFourPlayers(benchmark::State& state) {
  Ready();
  uint32_t players[4];
  for (uint32_t i = 0; i < 4; ++i) {
    players[i] = CreatePlayer(2, kRegion + i * kBlockStride, kSlotBlockSize);
    PlayerAt(players[i]).status = kPlayerPlaying;
  }
  for (auto _ : state) RunPlayerServicePass();
  for (uint32_t player : players) ReleasePlayer(player);
}
BENCHMARK(BM_PlayerServicePassFourPlayers);

}  // namespace
}  // namespace korvend::streamplayer
