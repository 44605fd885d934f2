// The engine through the game's path: one sound context on a sound engine
// (its update threads held), a benchmark bank of 64 definitions — 40 over a
// mono block-coded wave at 32 kHz, 20 over a stereo PCM wave at 44.1 kHz and
// 4 over a mono Layer II wave at 44.1 kHz, each looping — and 64 instances
// bound by alternate key from the bank's table set and started. Measured:
// the engine's render of 6 planes of 256 frames, the per-frame update of
// every context, and the start of one bound instance.

#include "bench/engine_heap_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/sounds/table_set.h"
#include "tools/block_stream_writer.h"
#include "tools/layer2_stream_writer.h"
#include "tools/sample_data_writer.h"
#include "tools/sound_bank_writer.h"
#include "tools/wav_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 16u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kPlanes = 6;
constexpr uint32_t kFrames = 256;
constexpr uint32_t kInstances = 64;
constexpr uint32_t kOutputLevels = 8;
// The game updates its sounds once a frame, every three renders (16 ms
// against 5.33 ms).
constexpr uint32_t kRendersPerUpdate = 3;
constexpr uint8_t kBlockCoded = 0;
constexpr uint8_t kFrameCoded = 2;
constexpr uint8_t kPcmWave = 5;
// The block stream header's loop points: region values 1 and 3.
constexpr size_t kLoopStart = 1;
constexpr size_t kLoopEnd = 3;

// The coded blocks as the voice plays them, looping from the first block
// to the end block.
std::vector<uint8_t> LoopingBlockCoded() {
  tools::BlockStreamHeader header;
  header.region_count = 1;
  header.sample_rate = 32000;
  header.sample_count = 3200;
  header.filter_frequency = 440;
  std::vector<float> wave(header.sample_count);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  const std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(header, {wave});
  const size_t coded = blocks.size() - header.block_bytes;
  const size_t start = tools::WriteStreamHeaderChunk(header).size();
  header.region_values[kLoopStart] = static_cast<uint32_t>(start);
  header.region_values[kLoopEnd] = static_cast<uint32_t>(start + coded);
  std::vector<uint8_t> stream = tools::WriteStreamHeaderChunk(header);
  stream.insert(stream.end(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(coded));
  stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00});
  return stream;
}

std::vector<uint8_t> Looping(std::vector<uint8_t> bytes) {
  const auto size = static_cast<uint32_t>(bytes.size());
  return tools::WriteSampleData({std::move(bytes), {{size, true}}, true});
}

tools::SoundTemplateSpec Leaf(const std::string& name) {
  tools::SoundTemplateSpec t;
  t.name = name;
  t.body = name;
  return t;
}

// 40 definitions over "coded", 20 over "stereo", 4 over "layer2"; the
// definition of key k is "sound_k".
tools::SoundBankSpec BenchmarkBank() {
  tools::SoundBankSpec bank;
  const tools::WavSpec stereo{2, 44100};
  const std::vector<uint8_t> layer2 =
      tools::WriteLayer2Stream({}, tools::Layer2Frames(tools::ReadFileBytes(KORVEND_LAYER2_FIXTURE), 0, 16));
  bank.waves = {{"coded", LoopingBlockCoded(), kBlockCoded, 1, 0, 32000, 3200},
                {"stereo", Looping(tools::WriteWav(stereo, tools::SineSamples(stereo, 440.0, 0.5, 4410))), kPcmWave, 2,
                 0, 44100, 4410},
                {"layer2", Looping(layer2), kFrameCoded, 1, 0, 44100, 16 * 1152}};
  bank.templates = {Leaf("coded"), Leaf("stereo"), Leaf("layer2")};
  for (uint32_t k = 0; k < kInstances; ++k) {
    const char* wave = k < 40 ? "coded" : k < 60 ? "stereo" : "layer2";
    bank.definitions.push_back({"sound_" + std::to_string(k), k, wave, "", 0});
    bank.ids.push_back({"sound_" + std::to_string(k), k});
  }
  return bank;
}

class GamePathBudget {
 public:
  GamePathBudget() {
    HoldEngineUpdateThreads(true);
    memory_ = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
    heap_ = CreateEngineHeapInBuffer(memory_, kHeapBytes);
    const uint32_t config = GuestZeroed(heap_, sizeof(SoundEngineConfig));
    *GuestRecord<SoundEngineConfig>(config) = SoundEngineConfig{48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount};
    result_ = GuestZeroed(heap_, 4);
    engine_ = CreateSoundEngineWithConfig(heap_, config, result_);
    planes_ = GuestZeroed(heap_, 4 * kPlanes);
    levels_ = GuestZeroed(heap_, 4 * kOutputLevels);
    GuestRecord<be_f32>(levels_)[0] = 1.0f;
    GuestRecord<be_f32>(levels_)[1] = 1.0f;
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = GuestZeroed(heap_, 4 * kFrames);
    const std::vector<uint8_t> image = tools::WriteSoundBank(BenchmarkBank());
    set_ = GuestZeroed(heap_, sizeof(SoundTableSet));
    GuestRecord<SoundTableSet>(set_)->table_class = kSoundTableSetInterface.address();
    GuestRecord<SoundTableSet>(set_)->allocator = heap_;
    LoadInPlace(set_, GuestBytes(heap_, image.data(), static_cast<uint32_t>(image.size())),
                static_cast<uint32_t>(image.size()), result_);
    const std::string name = "bench";
    context_ = CreateSoundContext(heap_, engine_, GuestBytes(heap_, name.c_str(), 6), kGameTableSetCapacity, result_);
    if (context_ == 0u) return;
    AddTableSet(context_, set_, result_);
    for (uint32_t k = 0; k < kInstances; ++k) {
      const uint32_t instance = CreateSoundInstance(context_, GuestPtr<be_i32>(result_));
      if (instance == 0u) return;
      StartAsTheGameDoes(instance, k);
      instances_.push_back(instance);
    }
    Update();
  }
  ~GamePathBudget() {
    if (context_ != 0u) {
      StopInstances(context_, 1, result_);
      for (int round = 0; round < 16 && CallVirtual<uint32_t>(context_, kSoundContextSlotIsContextActive, result_) != 0u;
           ++round) {
        Render();
        Update();
      }
      DestroySoundContext(context_, result_);
    }
    UnloadInPlace(set_, result_);
    CallVirtual<void>(engine_, kEngineSlotRelease, result_);
    HoldEngineUpdateThreads(false);
    xapi::XPhysicalFree(memory_);
  }
  // The sound glue's start: bind by alternate key from the set, reset the
  // parameters, full level, start, then both fronts' output levels.
  void StartAsTheGameDoes(uint32_t instance, uint32_t key) {
    CallVirtual(instance, kInstanceSlotBindDefinitionByAltKeyFromTable, key, set_, result_);
    CallVirtual(instance, kInstanceSlotResetParams, result_);
    CallVirtual(instance, kInstanceSlotSetBasePair0, 1.0f, result_);
    CallVirtual(instance, kInstanceSlotStart, result_);
    CallVirtual(instance, kInstanceSlotSetChannelPairsAll, levels_, result_);
  }
  bool Ready() const { return context_ != 0u && instances_.size() == kInstances; }
  void Render() { CallVirtual<void>(engine_, kEngineSlotRender, kPlanes, kFrames, planes_, result_); }
  // The game's frame: every context's update, then the engine's workers.
  void Update() {
    UpdateAllSoundContexts(result_);
    PumpEngineWorkers();
  }
  // Instances whose state is 1 or 2 (starting or playing).
  uint32_t Playing() const {
    uint32_t playing = 0;
    for (uint32_t instance : instances_) {
      const uint32_t state = GetSoundInstanceState(instance, result_);
      playing += state == 1u || state == 2u;
    }
    return playing;
  }
  uint32_t Sounding() { return QueryPlaybackRegistry(context_, result_); }
  uint32_t context() const { return context_; }
  uint32_t set() const { return set_; }
  uint32_t result() const { return result_; }

 private:
  uint32_t memory_ = 0;
  uint32_t heap_ = 0;
  uint32_t engine_ = 0;
  uint32_t result_ = 0;
  uint32_t planes_ = 0;
  uint32_t levels_ = 0;  // the eight output levels: the two fronts at unity
  uint32_t set_ = 0;
  uint32_t context_ = 0;
  std::vector<uint32_t> instances_;
};

struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

void BM_GamePathRender(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GamePathBudget budget;
  if (!budget.Ready()) return bench.SkipWithError("the context or its instances were not made");
  uint32_t renders = 0;
  uint32_t fewestPlaying = budget.Playing();
  for (auto _ : bench) {
    budget.Render();
    if (++renders % kRendersPerUpdate == 0u) {
      bench.PauseTiming();
      budget.Update();
      fewestPlaying = std::min(fewestPlaying, budget.Playing());
      bench.ResumeTiming();
    }
  }
  bench.counters["fewest_playing"] = fewestPlaying;
  bench.counters["sounding"] = budget.Sounding();
}
BENCHMARK(BM_GamePathRender)->Unit(benchmark::kMicrosecond);

void BM_UpdateAllSoundContexts(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GamePathBudget budget;
  if (!budget.Ready()) return bench.SkipWithError("the context or its instances were not made");
  uint32_t fewestPlaying = budget.Playing();
  for (auto _ : bench) {
    UpdateAllSoundContexts(budget.result());
    bench.PauseTiming();
    PumpEngineWorkers();
    for (uint32_t i = 0; i < kRendersPerUpdate; ++i) budget.Render();
    fewestPlaying = std::min(fewestPlaying, budget.Playing());
    bench.ResumeTiming();
  }
  bench.counters["fewest_playing"] = fewestPlaying;
}
BENCHMARK(BM_UpdateAllSoundContexts)->Unit(benchmark::kMicrosecond);

// One more instance bound to a block-coded definition, started and stopped
// at once (the stop and the update that settles it are not measured).
void BM_StartBoundInstance(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GamePathBudget budget;
  if (!budget.Ready()) return bench.SkipWithError("the context or its instances were not made");
  const uint32_t result = budget.result();
  const uint32_t instance = CreateSoundInstance(budget.context(), GuestPtr<be_i32>(result));
  CallVirtual(instance, kInstanceSlotBindDefinitionByAltKeyFromTable, 0u, budget.set(), result);
  CallVirtual(instance, kInstanceSlotResetParams, result);
  uint32_t started = 0;
  for (auto _ : bench) {
    CallVirtual(instance, kInstanceSlotStart, result);
    bench.PauseTiming();
    started += GetSoundInstanceState(instance, result) != 0u;
    StopSoundInstanceEx(instance, 1, result);
    budget.Update();
    budget.Render();
    bench.ResumeTiming();
  }
  bench.counters["started"] = benchmark::Counter(started, benchmark::Counter::kAvgIterations);
  CallVirtual(instance, kInstanceSlotRelease, result);
}
BENCHMARK(BM_StartBoundInstance)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
