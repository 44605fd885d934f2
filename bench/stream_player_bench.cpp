// The stream players: a player created in a sound slot's block and released
// again, 1/60 s of stereo IMA ADPCM at 48 kHz decoded into a half, and one
// player service pass over four players playing such a file on the audio
// engine (the mix pulled between passes, untimed).

#include "generated/default/guest_class.h"
#include "bench/stream_player_pools.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_sources.h"
#include "tests/support/manual_audio_output.h"
#include "tools/stream_audio_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kRegion = 0x6D000000;
constexpr uint32_t kFileRegion = kRegion + 0x200000;
constexpr int32_t kSlotBlockSize = 143844;
constexpr uint32_t kBlockStride = 0x40000;
constexpr uint32_t kTickFrames = 48000 / 60;

uint32_t gFileSize = 0;

// The library's lock and the pools a player's objects come from, and a
// long looped stereo IMA ADPCM file at 48 kHz in memory.
void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    vela::GuestMemory::Commit(kRegion, 0x400000, "stream player bench");
    StartPlayerBenchPools();
    const std::vector<uint8_t> file = tools::BuildStreamAudio({tools::StreamAudioCoding::kImaAdpcm, 2, 48000, 20.0, 0, true});
    std::memcpy(GuestRecord<uint8_t>(kFileRegion), file.data(), file.size());
    gFileSize = static_cast<uint32_t>(file.size());
    return true;
  }();
  (void)ready;
}

// A data object over the file in memory, all of it written.
uint32_t FileObject() {
  const uint32_t object = CreateBufferTarget(kFileRegion, gFileSize, 0);
  WriteBufferTarget(object, gFileSize);
  return object;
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

void BM_DecodeStereoImaSixtiethSecond(benchmark::State& state) {
  Ready();
  const uint32_t player = CreatePlayer(2, kRegion, kSlotBlockSize);
  const uint32_t object = FileObject();
  const uint32_t source = PlayerAt(player).source;
  SetStreamSourceData(source, object);
  RestartStreamSource(source);
  FillStreamHalf(source, true);  // the header
  StreamSource& s = SourceAt(source);
  for (auto _ : state) {
    s.half_fill = kHalfBytes - kTickFrames * 2;  // room for one tick's frames
    benchmark::DoNotOptimize(FillStreamHalf(source, true));
  }
  ReleasePlayer(player);
  ReleaseBufferTarget(object);
}
BENCHMARK(BM_DecodeStereoImaSixtiethSecond);

void BM_PlayerServicePassFourPlayers(benchmark::State& state) {
  Ready();
  auto output = std::make_unique<test::ManualAudioOutput>(2);
  GuestStackScratch words(8);
  audio_engine::XAudio2Create(GuestPtr<be_u32>(words.address()), 0, 0);
  const uint32_t engine = *words.as<be_u32>();
  CallVirtual<int32_t>(engine, audio_engine::kEngineSlotCreateMasteringVoice, GuestPtr<be_u32>(words.address() + 4),
                       2u, 48000u, 0u, 0u, 0u);
  const uint32_t mastering = words.as<be_u32>()[1];
  SetStreamEngine(engine);
  uint32_t players[4];
  uint32_t objects[4];
  for (uint32_t i = 0; i < 4; ++i) {
    players[i] = CreatePlayer(2, kRegion + i * kBlockStride, kSlotBlockSize);
    objects[i] = FileObject();
    StartPlayerFromData(players[i], objects[i]);
  }
  for (int i = 0; i < 4; ++i) RunPlayerServicePass();
  for (auto _ : state) {
    state.PauseTiming();
    output->Pull(kTickFrames);
    state.ResumeTiming();
    RunPlayerServicePass();
  }
  if (PlayerAt(players[0]).status != kPlayerPlaying) state.SkipWithError("the players are not playing");
  for (uint32_t i = 0; i < 4; ++i) {
    ReleasePlayer(players[i]);
    ReleaseBufferTarget(objects[i]);
  }
  SetStreamEngine(0);
  CallVirtual(mastering, audio_engine::kVoiceSlotDestroyVoice);
  CallVirtual<uint32_t>(engine, audio_engine::kEngineSlotRelease);
}
BENCHMARK(BM_PlayerServicePassFourPlayers);

}  // namespace
}  // namespace korvend::streamplayer
