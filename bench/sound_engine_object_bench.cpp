// The sound engine object: a render of six planes of 256 frames with no
// voices (route mixer, output mixer with the effect graph and its send on,
// fold stage without a layout, insert connection), and one locked public
// operation while no render runs.

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/sound_engine_ops.h"
#include "soundengine/core/update_worker.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kEngineHeapBytes = 4u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kPlanes = 6;
constexpr uint32_t kFrames = 256;

struct BenchEngine {
  uint32_t memory = 0;
  uint32_t engine = 0;
  uint32_t planes = 0;
  uint32_t result = 0;
};

void LoadTitleOnce() {
  static const bool loaded = [] {
    LoadTitleImage();
    return true;
  }();
  (void)loaded;
}

BenchEngine MakeEngine() {
  HoldEngineUpdateThreads(true);
  const uint32_t memory = xapi::XPhysicalAlloc(kEngineHeapBytes + 65536, 0, 0, kPhysicalFlags);
  std::memset(GuestRecord<uint8_t>(memory), 0, kEngineHeapBytes + 65536);
  const uint32_t heap = CreateEngineHeapInBuffer(memory, static_cast<int32_t>(kEngineHeapBytes));
  BenchEngine b;
  b.memory = memory;
  const uint32_t scratch = memory + kEngineHeapBytes;
  const uint32_t config = scratch;
  *GuestRecord<SoundEngineConfig>(config) = SoundEngineConfig{48000.0f, 128u, kEngineSourceCapacity, kEngineGroupCount};
  b.result = scratch + 16;
  b.planes = scratch + 32;
  for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(b.planes)[j] = scratch + 64 + j * 4 * kFrames;
  b.engine = CreateSoundEngineWithConfig(heap, config, b.result);
  SetMixerOption(b.engine, 1u, b.result);
  return b;
}

// The engine, its heap's memory and the hold on the update threads given back.
void ReleaseEngine(const BenchEngine& b) {
  if (b.engine != 0u) ReleaseSoundEngine(b.engine, b.result);
  xapi::XPhysicalFree(b.memory);
  HoldEngineUpdateThreads(false);
}

void BM_SoundEngineRenderWithoutVoices(benchmark::State& state) {
  LoadTitleOnce();
  GuestThreadContext thread;
  const BenchEngine b = MakeEngine();
  if (b.engine == 0u) {
    ReleaseEngine(b);
    state.SkipWithError("no engine");
    return;
  }
  for (auto _ : state) {
    RenderSoundEngine(b.engine, kPlanes, kFrames, b.planes, b.result);
    benchmark::ClobberMemory();
  }
  ReleaseEngine(b);
}
BENCHMARK(BM_SoundEngineRenderWithoutVoices)->Unit(benchmark::kMicrosecond);

void BM_SoundEngineLockedOperation(benchmark::State& state) {
  LoadTitleOnce();
  GuestThreadContext thread;
  const BenchEngine b = MakeEngine();
  if (b.engine == 0u) {
    ReleaseEngine(b);
    state.SkipWithError("no engine");
    return;
  }
  uint32_t value = 0;
  for (auto _ : state) {
    SetMixerOption(b.engine, value & 1u, b.result);
    ++value;
  }
  ReleaseEngine(b);
}
BENCHMARK(BM_SoundEngineLockedOperation);

}  // namespace
}  // namespace korvend::soundengine
