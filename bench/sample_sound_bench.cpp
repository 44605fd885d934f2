// The engine budget: 64 memory sample sounds on one sound engine — 40 mono
// block-coded streams at 32 kHz, 20 stereo PCM streams at 44.1 kHz and 4
// mono Layer II streams at 44.1 kHz, each a looping region with its
// envelope, filter pair and 8 x 6 gain matrix set — rendered into 6 planes
// of 256 frames at 48 kHz, and the update pass over the same sounds.

#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/voices/pool_voice.h"
#include "tools/block_stream_writer.h"
#include "tools/layer2_stream_writer.h"
#include "tools/sample_data_writer.h"
#include "tools/wav_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 16u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kPlanes = 6;
constexpr uint32_t kFrames = 256;
constexpr uint32_t kMatrixRows = 8;
constexpr uint32_t kMatrixColumns = 6;

uint32_t GuestBlock(uint32_t size) {
  const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, kPhysicalFlags);
  std::memset(GuestRecord<uint8_t>(block), 0, size);
  return block;
}

struct Kind {
  uint32_t count;
  uint32_t format;  // the voice's stream mode
  uint32_t channels;
  float rate;
};

std::vector<uint8_t> Looping(std::vector<uint8_t> bytes) {
  const auto size = static_cast<uint32_t>(bytes.size());
  return tools::WriteSampleData({std::move(bytes), {{size, true}}, true});
}

// As the voice plays it: the header, the coded blocks and an empty end block.
std::vector<uint8_t> BlockCoded() {
  tools::BlockStreamHeader header;
  header.region_count = 0;
  header.sample_count = 3200;
  header.filter_frequency = 440;
  std::vector<float> wave(header.sample_count);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  std::vector<uint8_t> stream = tools::WriteStreamHeaderChunk(header);
  const std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(header, {wave});
  stream.insert(stream.end(), blocks.begin(), blocks.end() - header.block_bytes);
  stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00});
  return Looping(std::move(stream));
}

std::vector<uint8_t> StereoPcm() {
  const tools::WavSpec spec{2, 44100};
  return Looping(tools::WriteWav(spec, tools::SineSamples(spec, 440.0, 0.5, 4410)));
}

std::vector<uint8_t> LayerTwo() {
  const std::vector<uint8_t> file = tools::ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  const std::vector<uint8_t> frames = tools::Layer2Frames(file, 0, 16);
  return Looping(tools::WriteLayer2Stream({}, frames));
}

// The budget's 64 sounds, or `count` of one kind.
struct Mix {
  uint32_t counts[3];
};
constexpr Mix kBudgetMix{{40, 20, 4}};

class EngineBudget {
 public:
  explicit EngineBudget(const Mix& mix = kBudgetMix) {
    HoldEngineUpdateThreads(true);
    memory_ = GuestBlock(kHeapBytes);
    heap_ = CreateEngineHeapInBuffer(memory_, kHeapBytes);
    const uint32_t config = Alloc(sizeof(SoundEngineConfig));
    *GuestRecord<SoundEngineConfig>(config) = SoundEngineConfig{48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount};
    result_ = Alloc(4);
    engine_ = CreateSoundEngineWithConfig(heap_, config, result_);
    planes_ = Alloc(4 * kPlanes);
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = Alloc(4 * kFrames);
    const Kind kinds[] = {{mix.counts[0], 0, 1, 32000.0f}, {mix.counts[1], 2, 2, 44100.0f},
                          {mix.counts[2], 1, 1, 44100.0f}};
    const std::vector<uint8_t> data[] = {BlockCoded(), StereoPcm(), LayerTwo()};
    for (uint32_t k = 0; k < 3; ++k) {
      if (kinds[k].count == 0u) continue;
      const uint32_t bytes = Place(data[k]);
      for (uint32_t i = 0; i < kinds[k].count; ++i) Add(kinds[k], bytes, static_cast<uint32_t>(data[k].size()));
    }
  }
  // The sounds halt and are rendered until their voices stop, then go; the
  // engine is released and its heap's block given back.
  ~EngineBudget() {
    for (uint32_t sound : sounds_) HaltSampleSoundAndReader(sound);
    for (int round = 0; round < 16 && Busy(); ++round) {
      Update();
      Render();
    }
    if (!Busy()) {
      for (uint32_t sound : sounds_) DestroySampleSound(sound);
    }
    CallVirtual<void>(engine_, kEngineSlotRelease, result_);
    HoldEngineUpdateThreads(false);
    xapi::XPhysicalFree(memory_);
  }
  void Render() { CallVirtual<void>(engine_, kEngineSlotRender, kPlanes, kFrames, planes_, result_); }
  void Update() {
    for (uint32_t sound : sounds_) UpdateSampleSound(sound);
  }
  uint32_t Playing() const {
    uint32_t playing = 0;
    for (uint32_t sound : sounds_) {
      const int32_t status = static_cast<int32_t>(GetWordAtThirtyTwo(sound));
      playing += status == kSoundStarted || status == kSoundPastStart;
    }
    return playing;
  }
  // Sounds whose voice the engine side reports buffered or running.
  uint32_t VoicesRunning() const {
    uint32_t running = 0;
    for (uint32_t sound : sounds_) {
      const uint32_t voice = GuestRecord<SampleSound>(sound)->voice;
      const uint32_t state = voice != 0u ? GetPoolVoiceStatus(voice) : 0u;
      running += state == 3u || state == 4u;
    }
    return running;
  }
  bool Busy() const {
    for (uint32_t sound : sounds_) {
      if (GetWordAtThirtyTwo(sound) != static_cast<uint32_t>(kSoundIdle)) return true;
    }
    return false;
  }
  size_t Sounds() const { return sounds_.size(); }

 private:
  uint32_t Alloc(uint32_t size) {
    const uint32_t block = AllocateFromEngineHeap(heap_, 1, static_cast<int32_t>(size), 0, 16);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    return block;
  }
  uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t at = Alloc(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  void Add(const Kind& kind, uint32_t data, uint32_t size) {
    const uint32_t record = Alloc(48);
    be_u32* w = GuestRecord<be_u32>(record);
    w[0] = GuestRecord<SoundEngine>(engine_)->core;
    w[2] = kind.channels;
    *GuestRecord<be_f32>(record + 12) = kind.rate;
    w[5] = kind.format;
    w[7] = kMemorySound;
    w[8] = data;
    w[9] = size;
    const uint32_t sound = CreateMemorySampleSound(record);
    if (sound == 0u) return;
    SetSoundVoiceFloatAtEight(sound, 1.0);  // volume
    // A short attack and decay down to a held level: a sustain level of 0
    // would end each voice after its first block.
    SetSoundVoiceSixFloats(sound, 0.0, 0.005, 0.0, 0.02, 0.1, 0.7);
    SetSoundVoiceFloatPair(sound, 0.5, 0.25);  // filter
    for (uint32_t r = 0; r < kMatrixRows; ++r) {
      for (uint32_t c = 0; c < kMatrixColumns; ++c) SetSoundVoiceMatrixFloat(sound, r, c, 0.125);
    }
    SetSampleSoundLoop(sound, 1);
    MarkSampleSoundParamsChanged(sound);
    StartSampleSound(sound);
    UpdateSampleSound(sound);
    sounds_.push_back(sound);
  }

  uint32_t memory_ = 0;
  uint32_t heap_ = 0;
  uint32_t engine_ = 0;
  uint32_t result_ = 0;
  uint32_t planes_ = 0;
  std::vector<uint32_t> sounds_;
};

// The game updates its sounds once every three renders (16 ms against
// 5.33 ms); the looping regions are handed to the voices by those updates.
constexpr uint32_t kRendersPerUpdate = 3;

void BM_EngineBudgetRender(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  EngineBudget budget;
  budget.Render();
  uint32_t renders = 0;
  uint32_t fewestRunning = budget.VoicesRunning();
  for (auto _ : bench) {
    budget.Render();
    if (++renders % kRendersPerUpdate == 0u) {
      bench.PauseTiming();
      budget.Update();
      fewestRunning = std::min(fewestRunning, budget.VoicesRunning());
      bench.ResumeTiming();
    }
  }
  bench.counters["sounds"] = static_cast<double>(budget.Sounds());
  bench.counters["voices_running"] = budget.VoicesRunning();
  bench.counters["fewest_running"] = fewestRunning;
}
BENCHMARK(BM_EngineBudgetRender)->Unit(benchmark::kMicrosecond);

// The work per voice per block: 16 sounds of one kind (0 block-coded mono at
// 32 kHz, 1 stereo PCM at 44.1 kHz, 2 Layer II mono at 44.1 kHz), and none;
// "per_voice_block" is the render's time over its 32 voice blocks of 128
// frames, the engine's own share (the empty render) included.
constexpr uint32_t kVoicesOfAKind = 16;
constexpr uint32_t kBlocksPerRender = kFrames / 128;

void BM_EngineVoiceBlock(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  Mix mix{};
  const auto kind = static_cast<size_t>(bench.range(0));
  if (kind < 3) mix.counts[kind] = kVoicesOfAKind;
  EngineBudget budget(mix);
  budget.Render();
  uint32_t renders = 0;
  for (auto _ : bench) {
    budget.Render();
    if (++renders % kRendersPerUpdate == 0u) {
      bench.PauseTiming();
      budget.Update();
      bench.ResumeTiming();
    }
  }
  bench.counters["voices_running"] = budget.VoicesRunning();
  if (budget.Sounds() != 0u) {
    bench.counters["per_voice_block"] =
        benchmark::Counter(static_cast<double>(budget.Sounds() * kBlocksPerRender),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}
BENCHMARK(BM_EngineVoiceBlock)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_EngineBudgetUpdate(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  EngineBudget budget;
  for (auto _ : bench) {
    budget.Update();
    bench.PauseTiming();
    for (uint32_t i = 0; i < kRendersPerUpdate; ++i) budget.Render();
    bench.ResumeTiming();
  }
  bench.counters["sounds"] = static_cast<double>(budget.Sounds());
  bench.counters["voices_running"] = budget.VoicesRunning();
  bench.counters["playing"] = budget.Playing();
}
BENCHMARK(BM_EngineBudgetUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
