// The sound engine's mixers: a route mixer pass of 64 stereo routes into a
// 16-channel set, and an output mixer pass through the effect graph.

#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/route_mixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {
namespace {

// Both benchmarks build a small mixing setup by hand in a guest heap and time one mixer call per
// pass. Their sources are guest nodes whose table leads to RenderBenchSource, a host function
// given a guest address, so rendering a source costs little more than copying a ready signal. The
// mixer's result goes into a RenderBlock with its sample buffers directly behind it. The function
// table holding RenderBenchSource has to be installed before its address is used.
constexpr uint32_t kMixHeapBytes = 4u << 20;
constexpr uint32_t kMixPhysicalFlags = 0x20000404;
// This sizes both the signal and every plane. RenderBenchSource copies kPrivateBlockFrames floats
// between them, so that count must not exceed this one.
constexpr uint32_t kSignalFloats = 129;

// A voice stand-in: `channels` slots of a prepared signal, all flagged.
struct BenchSource {
  // The header stands first, so the address of a source is also the address of its EngineNode.
  EngineNode header;
  be_u32 channels;
  be_u32 signal;  // 129 big-endian floats
};

void RenderBenchSource(uint32_t node, uint32_t block) {
  const BenchSource& s = *GuestRecord<BenchSource>(node);
  RenderBlock& b = *GuestRecord<RenderBlock>(block);
  // Only planes within the block's capacity are written: a 16-channel source fills 8 planes of an
  // 8-plane block.
  const uint32_t slots = std::min<uint32_t>(s.channels, b.capacity);
  for (uint32_t j = 0; j < slots; ++j) {
    // The signal is already stored big-endian, as the planes are, so the bytes are copied without
    // conversion.
    std::memcpy(GuestRecord<uint8_t>(b.planes[j]), GuestRecord<uint8_t>(s.signal), 4u * kPrivateBlockFrames);
    b.active[j] = 1;
  }
  b.channels = uint32_t{s.channels};
}

constexpr GuestFunctionDef kMixBenchFunctions[] = {GUEST_FUNCTION(RenderBenchSource)};

// The title with the bench's source, loaded before the guest thread starts.
struct TitleLoaded {
  TitleLoaded() {
    // Each MixBench makes a TitleLoaded, but the local static runs the loading once per process.
    // The table is static too, so it lasts as long as the program that uses it.
    static const bool loaded = [] {
      LoadTitleImage();
      static const GuestFunctionTable table = TitleFunctionsWith(kMixBenchFunctions);
      InstallGuestFunctionTable(table);
      return true;
    }();
    (void)loaded;
  }
};

// Everything a benchmark allocates comes from one 4 MiB block. Sources, routes and sets are not
// freed one by one; they go when the destructor frees the block.
struct MixBench {
  MixBench() {
    memory = xapi::XPhysicalAlloc(kMixHeapBytes, 0, 0, kMixPhysicalFlags);
    // The clearing comes before the heap is created, as it would otherwise wipe the heap's own
    // records.
    std::memset(GuestRecord<uint8_t>(memory), 0, kMixHeapBytes);
    heap = CreateEngineHeapInBuffer(memory, kMixHeapBytes);
    sourceTable = Alloc(8);
    GuestRecord<be_u32>(sourceTable)[0] = GuestAddressOf<&RenderBenchSource>();
    signal = Alloc(4 * kSignalFloats);
    // At 0.05 radians a sample, one cycle takes about 126 samples, so the signal holds slightly
    // more than one.
    for (uint32_t k = 0; k < kSignalFloats; ++k) GuestRecord<be_f32>(signal)[k] = 0.5f * std::sin(0.05f * float(k));
  }
  ~MixBench() { xapi::XPhysicalFree(memory); }
  uint32_t Alloc(uint32_t size) { return AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16); }
  uint32_t Source(uint32_t channels) {
    const uint32_t node = Alloc(sizeof(BenchSource));
    BenchSource& s = *GuestRecord<BenchSource>(node);
    s = BenchSource{};
    s.header.table = sourceTable;
    s.header.allocator = heap;
    s.channels = channels;
    s.signal = signal;
    return node;
  }
  // A set of `capacity` buffers of 129 floats.
  uint32_t Set(uint32_t capacity) {
    // The header and buffers share one allocation. Buffer j starts 516 * j bytes after the header,
    // and 16 buffers take 8,256 bytes. The capacity must not exceed the number of entries in
    // planes.
    const uint32_t set = Alloc(sizeof(RenderBlock) + capacity * 4 * kSignalFloats);
    RenderBlock& b = *GuestRecord<RenderBlock>(set);
    b = RenderBlock{};
    for (uint32_t j = 0; j < capacity; ++j) b.planes[j] = set + sizeof(RenderBlock) + j * 4 * kSignalFloats;
    b.capacity = capacity;
    b.frames = kPrivateBlockFrames;
    b.rate = kMaxSampleRate;
    return set;
  }

  // The order of these two members matters: the title's functions are installed first, then the
  // guest thread starts, and both are ready before the constructor's body runs.
  TitleLoaded title;
  GuestThreadContext thread;
  uint32_t memory = 0, heap = 0, sourceTable = 0, signal = 0;
};

void BM_RenderRouteMixer(benchmark::State& bench) {
  constexpr uint32_t kRoutes = 64;
  constexpr uint32_t kMixedOutputs = 6;
  MixBench mix;
  const uint32_t mixer = CreateRouteMixer(mix.heap, 0, kRoutes, 0);
  uint32_t ramping = 0;
  for (uint32_t r = 0; r < kRoutes; ++r) {
    const uint32_t route = mix.Alloc(sizeof(MixRoute));
    MixRoute& m = *GuestRecord<MixRoute>(route);
    m = MixRoute{};
    m.source = mix.Source(2);
    for (uint32_t i = 0; i < 2; ++i) {
      for (uint32_t j = 0; j < kMixedOutputs; ++j) {
        const float gain = 0.1f + 0.05f * float(i + j);
        // Current and target gains start equal, from 0.1 up to 0.4, so these routes have no gain
        // change to work through.
        m.target[i][j] = gain;
        m.current[i][j] = gain;
      }
    }
    AddMixerRoute(mixer, route, 0);
    if (r == 0) ramping = route;
  }
  const uint32_t out = mix.Set(16);
  float level = 0.2f;
  for (auto _ : bench) {
    // The level takes only these two literal values, so comparing floats exactly is sound. The
    // first pass sets 0.4, the second 0.2, and so on. Only the targets of the first input are
    // changed, which leaves the current gains for the mixer to move.
    level = level == 0.2f ? 0.4f : 0.2f;  // one route ramps on every pass
    MixRoute& m = *GuestRecord<MixRoute>(ramping);
    for (uint32_t j = 0; j < kMixedOutputs; ++j) m.target[0][j] = level;
    RenderRouteMixer(mixer, out);
  }
  bench.counters["channels"] = double(uint32_t{GuestRecord<RenderBlock>(out)->channels});
}
BENCHMARK(BM_RenderRouteMixer)->Unit(benchmark::kMicrosecond);

void BM_RenderOutputMixer(benchmark::State& bench) {
  MixBench mix;
  const uint32_t mixer = CreateOutputMixer(mix.heap, 0);
  const uint32_t graph = CreateEffectGraph(mix.heap, 0);
  AttachOutputMixerSend(mixer, graph);
  LinkEngineObjects(mix.Source(16), mixer);
  const uint32_t out = mix.Set(8);
  for (auto _ : bench) RenderOutputMixer(mixer, out);
  bench.counters["sendEnabled"] = double(GetOutputMixerSendEnabled(mixer));
  // The mixer is destroyed while the graph attached to it still exists.
  DestroyOutputMixer(mixer);
  DestroyEffectGraph(graph);
}
BENCHMARK(BM_RenderOutputMixer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
