// The two halves of a voice: an engine voice pool pass over 64 running
// voices that each exchange one span per pass (the pass alone is timed; the
// front end's ring service and the playback's consumption run between
// passes), a voice pool's acquire and release, and a steal over a 64-voice
// used list.

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/pool_voice_spans.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_pool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 8u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kVoices = 64;
constexpr uint32_t kPcmMode = 2;
constexpr uint32_t kSpanBytes = 256;

struct TitleReady {
  TitleReady() {
    static const bool loaded = [] {
      LoadTitleImage();
      return true;
    }();
    (void)loaded;
  }
};

struct VoiceHalvesBench {
  explicit VoiceHalvesBench(uint32_t voices) {
    memory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
    std::memset(GuestRecord<uint8_t>(memory), 0, kHeapBytes);
    heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
    engine = Alloc(128);
    span = Alloc(sizeof(EngineSpan));
    *GuestRecord<be_f32>(engine + kEngineOutputRateOffset) = 48000.0f;
    *GuestRecord<be_u32>(engine + kEngineRouteMixerOffset) = CreateRouteMixer(heap, 0, voices, 0);
    const uint32_t capacities = Alloc(4);
    *GuestRecord<be_u32>(capacities) = voices;
    bank = CreateVoiceBank(heap, 0, capacities, 1);
    pool = GuestRecord<be_u32>(GuestRecord<VoiceBank>(bank)->pools)[0];
    enginePool = CreateEngineVoicePool(heap, engine, voices, 0, GetBankPoolVoiceTable(bank, 0),
                                       GetBankPoolRequestCursor(bank, 0));
  }
  ~VoiceHalvesBench() {
    ReleaseEngineVoicePool(enginePool);
    CleanUpVoiceBank(bank);
    DeleteVoiceBank(bank, 1);
    xapi::XPhysicalFree(memory);
  }
  uint32_t Alloc(uint32_t size) {
    const uint32_t at = AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16);
    std::memset(GuestRecord<uint8_t>(at), 0, size);
    return at;
  }
  // Every voice lent, fed from a ring of its own and started.
  void StartAll() {
    for (uint32_t i = 0; i < kVoices; ++i) {
      const uint32_t voice = AcquirePoolVoice(pool, 1, kPcmMode);
      SetVoiceFormat(voice, 1, 48000.0);
      SetVoiceParamFloat8(voice, 1.0);
      SetVoiceParamWord396(voice, kPcmMode);
      GuestRecord<PoolVoice>(voice)->ring = CreatePlainSpanQueue(heap, 1, 16);
      RequestVoiceStart(voice);
      lent.push_back(voice);
      data.push_back(Alloc(kSpanBytes * 16));
    }
    const EngineVoicePool& p = *GuestRecord<EngineVoicePool>(enginePool);
    for (uint32_t i = 0; i < p.count; ++i) engines.push_back(GuestRecord<be_u32>(p.voices)[i]);
  }
  // The front end's side of a pass: one new span a voice, the ring serviced,
  // the consumed spans taken back; the playbacks consume what they hold.
  void FrontPass(uint32_t round) {
    for (uint32_t i = 0; i < lent.size(); ++i) {
      const uint32_t ring = GuestRecord<PoolVoice>(lent[i])->ring;
      *GuestRecord<EngineSpan>(span) = EngineSpan{data[i] + (round % 8) * 2 * kSpanBytes, kSpanBytes};
      AppendSpan(ring, kVoiceQueueData, span);
      ServicePoolVoiceRing(lent[i]);
      TakeSpan(ring, kVoiceQueueReturned, 0xFFFFFFFFu, span);
    }
    for (uint32_t engineVoice : engines) {
      const uint32_t queue = GuestRecord<EngineVoice>(engineVoice)->queue;
      if (queue == 0u) continue;
      TakeSpan(queue, kVoiceQueueData, 0xFFFFFFFFu, span);
      if (GuestRecord<EngineSpan>(span)->length != 0u) AppendSpan(queue, kVoiceQueueReturned, span);
    }
  }

  TitleReady title;
  GuestThreadContext thread;
  uint32_t memory = 0, heap = 0, engine = 0, span = 0, bank = 0, pool = 0, enginePool = 0;
  std::vector<uint32_t> lent, data, engines;
};

void BM_EngineVoicePoolPass64Voices(benchmark::State& state) {
  VoiceHalvesBench bench(kVoices);
  bench.StartAll();
  uint32_t round = 0;
  for (uint32_t k = 0; k < 4; ++k) {
    bench.FrontPass(round++);
    UpdateEngineVoicePool(bench.enginePool);
  }
  for (auto _ : state) {
    bench.FrontPass(round++);
    const auto start = std::chrono::steady_clock::now();
    UpdateEngineVoicePool(bench.enginePool);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  uint32_t running = 0;
  for (uint32_t voice : bench.lent) {
    running += GetPoolVoiceStatus(voice) == kEngineVoiceRunning ? 1u : 0u;
  }
  state.counters["running"] = running;
}
BENCHMARK(BM_EngineVoicePoolPass64Voices)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PoolVoiceAcquireAndRelease(benchmark::State& state) {
  VoiceHalvesBench bench(8);
  for (auto _ : state) {
    const uint32_t voice = AcquirePoolVoice(bench.pool, 1, kPcmMode);
    ReleasePoolVoice(bench.pool, voice);
    benchmark::DoNotOptimize(voice);
  }
}
BENCHMARK(BM_PoolVoiceAcquireAndRelease)->Unit(benchmark::kNanosecond);

// Every used voice of the request's kind and of a lower level: each steal
// walks the whole list and takes the last one.
void BM_PoolVoiceSteal64Used(benchmark::State& state) {
  VoiceHalvesBench bench(kVoices);
  const uint32_t sound = bench.Alloc(64);
  const uint32_t request = bench.Alloc(32);
  *GuestRecord<be_i32>(request + kStealRequestLevelOffset) = 5;
  std::vector<uint32_t> voices;
  for (uint32_t i = 0; i < kVoices; ++i) {
    const uint32_t voice = AcquirePoolVoice(bench.pool, 1, kPcmMode);
    GuestRecord<PoolVoice>(voice)->ownerSound = sound;
    GuestRecord<PoolVoice>(voice)->level = 1;
  }
  for (auto _ : state) {
    const uint32_t voice = StealPoolVoice(bench.pool, request, 1, kPcmMode, 0);
    GuestRecord<PoolVoice>(voice)->ownerSound = sound;  // the steal's reset cleared it
  }
}
BENCHMARK(BM_PoolVoiceSteal64Used)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::soundengine
