// The multi-track players: one tick of the multi-track service over four
// records of 32 playing tracks each, and the alignment of one record's 32
// tracks. The 32 players of the table play mono IMA ADPCM files at 48 kHz on
// the audio engine; every record shares them (the table holds no more).

#include "bench/stream_player_pools.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_step.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_parsers.h"
#include "tests/support/manual_audio_output.h"
#include "tools/stream_audio_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kRegion = 0x69000000;  // 32 player blocks of 256 KiB, then the file
constexpr uint32_t kFileRegion = kRegion + 0x800000;
constexpr int32_t kSlotBlockSize = 143844;
constexpr uint32_t kBlockStride = 0x40000;
constexpr uint32_t kTickFrames = 48000 / 60;
constexpr uint32_t kTracks = 32;

// 32 players playing a long looped mono file from data objects, and four
// records in use and playing over them, each with a parser of 32 tracks.
class PlayingRecords {
 public:
  PlayingRecords() {
    static const bool ready = [] {
      LoadTitleImage();
      static GuestThreadContext thread;
      vela::GuestMemory::Commit(kRegion, 0x1000000, "multi-track bench");
      StartPlayerBenchPools();
      StartStreamParserPool();
      return true;
    }();
    (void)ready;
    const std::vector<uint8_t> file =
        tools::BuildStreamAudio({tools::StreamAudioCoding::kImaAdpcm, 1, 48000, 20.0, 0, true});
    std::memcpy(GuestRecord<uint8_t>(kFileRegion), file.data(), file.size());
    output_ = std::make_unique<test::ManualAudioOutput>(2);
    GuestStackScratch words(8);
    audio_engine::XAudio2Create(GuestPtr<be_u32>(words.address()), 0, 0);
    engine_ = *words.as<be_u32>();
    CallVirtual<int32_t>(engine_, audio_engine::kEngineSlotCreateMasteringVoice, GuestPtr<be_u32>(words.address() + 4),
                         2u, 48000u, 0u, 0u, 0u);
    mastering_ = words.as<be_u32>()[1];
    SetStreamEngine(engine_);
    for (uint32_t i = 0; i < kTracks; ++i) {
      players_[i] = CreatePlayer(1, kRegion + i * kBlockStride, kSlotBlockSize);
      objects_[i] = CreateBufferTarget(kFileRegion, static_cast<uint32_t>(file.size()), 0);
      WriteBufferTarget(objects_[i], static_cast<uint32_t>(file.size()));
      StartPlayerFromData(players_[i], objects_[i]);
    }
    for (int i = 0; i < 4; ++i) Tick();
    for (uint32_t n = 0; n < kMultiTrackPlayerCount; ++n) {
      StreamParser& parser = (*gStreamParsers)[n];
      parser = StreamParser{};
      parser.in_use = 1;
      parser.state = kParserReady;
      parser.hold = 1;
      parser.track_count = static_cast<int8_t>(kTracks);
      for (StreamParserTrack& track : parser.tracks) track = StreamParserTrack{1, {}, be_i32{48000}, {}};
      MultiTrackPlayer& r = (*gMultiTrackPlayers)[n];
      r = MultiTrackPlayer{};
      r.in_use = 1;
      r.state = kMultiTrackPlaying;
      r.slot_count = static_cast<int8_t>(kTracks);
      r.parser = gStreamParsers.address() + n * sizeof(StreamParser);
      for (uint32_t i = 0; i < kTracks; ++i) r.players[i] = players_[i];
    }
  }
  ~PlayingRecords() {
    gMultiTrackPlayers->fill(MultiTrackPlayer{});
    gStreamParsers->fill(StreamParser{});
    for (uint32_t i = 0; i < kTracks; ++i) {
      ReleasePlayer(players_[i]);
      ReleaseBufferTarget(objects_[i]);
    }
    SetStreamEngine(0);
    CallVirtual(mastering_, audio_engine::kVoiceSlotDestroyVoice);
    CallVirtual<uint32_t>(engine_, audio_engine::kEngineSlotRelease);
  }
  // The mix of one tick pulled and the players' pass run.
  void Tick() {
    output_->Pull(kTickFrames);
    RunPlayerServicePass();
  }
  bool Playing() const {
    return PlayerAt(players_[0]).status == kPlayerPlaying && (*gMultiTrackPlayers)[3].state == kMultiTrackPlaying;
  }

 private:
  std::unique_ptr<test::ManualAudioOutput> output_;
  uint32_t engine_ = 0;
  uint32_t mastering_ = 0;
  uint32_t players_[kTracks] = {};
  uint32_t objects_[kTracks] = {};
};

void BM_MultiTrackTickFourRecordsOf32Tracks(benchmark::State& state) {
  PlayingRecords records;
  for (auto _ : state) {
    state.PauseTiming();
    records.Tick();
    state.ResumeTiming();
    RunMultiTrackTickService(0);
  }
  if (!records.Playing()) state.SkipWithError("the tracks are not playing");
}
BENCHMARK(BM_MultiTrackTickFourRecordsOf32Tracks);

void BM_AlignTrackPositions32Tracks(benchmark::State& state) {
  PlayingRecords records;
  const uint32_t record = gMultiTrackPlayers.address();
  LibraryLock lock;  // as inside the pass
  for (auto _ : state) AlignTrackPositions(record);
  if (!records.Playing()) state.SkipWithError("the tracks are not playing");
}
BENCHMARK(BM_AlignTrackPositions32Tracks);

}  // namespace
}  // namespace korvend::streamplayer
