// A streamed voice's unit chain: one stereo voice pulled through the reader
// (float rings refilled by its before-read callback), the envelope in its
// attack, the filter bank on, the resampler at 44,100 / 48,000 and idle
// start delay and pause; and the filter bank alone on eight channels.

#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_control.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {
namespace {

// Runs voice units over an audio block of 128 frames at 48,000, either as a full stereo chain or
// as the filter bank behind a synthetic source. A VoiceBench owns the title set-up, the guest
// thread, the heap, a prepared signal and the block; units, rings and feed records are allocated
// from it. The chain is driven from its far end: the benchmark calls the last unit, and the reader
// at the front calls back to have its rings topped up. The block has to be rewound before each
// pass.
constexpr uint32_t kVoiceHeapBytes = 1u << 20;
constexpr uint32_t kVoicePhysicalFlags = 0x20000404;
constexpr uint32_t kBlockFrames = 128;
// Sets the spacing of the planes: 129 floats are 516 bytes, so plane 2 starts 1032 bytes after
// plane 0.
constexpr uint32_t kPlaneFloats = 129;
// At the resampler's ratio of 0.91875, 128 output frames use about 118 input frames, so 160 cover
// a block.
constexpr uint32_t kRingTopUp = 160;  // frames kept readable in each ring

// What the reader's before-read callback refills: two rings from a signal.
struct RingFeed {
  // Lives in guest memory, hence the big-endian fields. The two rings share one span record, so a
  // span must be committed before the next ring is served.
  be_u32 rings[2];
  be_u32 signal;  // kRingTopUp big-endian floats
  be_u32 span;    // an EngineSpan
};

void RefillBenchRings(uint32_t context, uint32_t /*block*/) {
  const RingFeed& feed = *GuestRecord<RingFeed>(context);
  for (const be_u32& ring : feed.rings) {
    const uint32_t readable = GetRingAvailable(ring, kRingSideReadable);
    // The target is 640 bytes. A ring with 200 readable bytes asks for 440 more, and one that
    // already holds 640 is left alone.
    if (readable >= 4u * kRingTopUp) continue;
    AcquireRingSpan(ring, kRingSideFree, 4u * kRingTopUp - readable, feed.span);
    const EngineSpan span = *GuestRecord<EngineSpan>(feed.span);
    // Copies the length the ring granted, which need not be the amount asked for. Each copy starts
    // at the head of the signal, so the wave is not continuous across refills.
    std::memcpy(GuestRecord<uint8_t>(span.position), GuestRecord<uint8_t>(feed.signal), span.length);
    CommitRingSpan(ring, kRingSideReadable, feed.span);
  }
}

void IgnoreBenchRead(uint32_t /*context*/, uint32_t /*block*/) {}

// A source of eight channels of a prepared signal, all flagged.
void RenderEightChannels(uint32_t node, uint32_t block) {
  // The source node keeps the signal's address in the word just behind its EngineObject header,
  // where the benchmark stores it.
  const uint32_t signal = GuestRecord<be_u32>(node + sizeof(EngineObject))[0];
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  for (uint32_t j = 0; j < 8; ++j) {
    std::memcpy(GuestRecord<uint8_t>(b.planes[j]), GuestRecord<uint8_t>(signal), 4u * kBlockFrames);
    b.active[j] = 1;
  }
  b.channels = 8;
}

constexpr GuestFunctionDef kVoiceBenchFunctions[] = {
    GUEST_FUNCTION(RefillBenchRings), GUEST_FUNCTION(IgnoreBenchRead), GUEST_FUNCTION(RenderEightChannels)};

// The title with the bench's callbacks, installed before the guest thread starts.
struct TitleLoaded {
  TitleLoaded() {
    // The table is built once and kept for the life of the process, although a TitleLoaded is made
    // for each benchmark run. The image is loaded before the title's functions are combined with
    // these.
    static const GuestFunctionTable& table = []() -> const GuestFunctionTable& {
      LoadTitleImage();
      static const GuestFunctionTable functions = TitleFunctionsWith(kVoiceBenchFunctions);
      return functions;
    }();
    InstallGuestFunctionTable(table);
  }
};

struct VoiceBench {
  VoiceBench() {
    memory = xapi::XPhysicalAlloc(kVoiceHeapBytes, 0, 0, kVoicePhysicalFlags);
    std::memset(GuestRecord<uint8_t>(memory), 0, kVoiceHeapBytes);
    heap = CreateEngineHeapInBuffer(memory, kVoiceHeapBytes);
    signal = Alloc(4 * kRingTopUp);
    // A step of 0.05 radians is about 351 Hz at 44,100 and 382 Hz at 48,000, between the filter
    // cut-offs of 200 and 8,000 used below.
    for (uint32_t k = 0; k < kRingTopUp; ++k) GuestRecord<be_f32>(signal)[k] = 0.5f * std::sin(0.05f * float(k));
    block = Alloc(sizeof(AudioBlock) + 8 * kPlaneFloats * 4);
    AudioBlock& b = *GuestRecord<AudioBlock>(block);
    // The eight planes follow the AudioBlock header in the same allocation, and the header stores
    // their guest addresses.
    for (uint32_t j = 0; j < 8; ++j) b.planes[j] = block + sizeof(AudioBlock) + j * kPlaneFloats * 4;
    b.capacity = 8;
    Rewind();
  }
  ~VoiceBench() { xapi::XPhysicalFree(memory); }
  // Returns zeroed memory from the engine heap. Nothing is handed back singly; the destructor
  // frees the physical block under the whole heap.
  uint32_t Alloc(uint32_t size) {
    const uint32_t at = AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16);
    std::memset(GuestRecord<uint8_t>(at), 0, size);
    return at;
  }
  // Restores the request, so that each pass asks for the same frames and rate whatever the units
  // wrote into the block during the last one.
  void Rewind() {
    AudioBlock& b = *GuestRecord<AudioBlock>(block);
    b.frames = kBlockFrames;
    b.rate = 48000.0f;
  }

  // Members are initialised in this order and before the constructor's body, so the function table
  // is installed before the thread starts and both are ready for the first allocation.
  TitleLoaded title;
  GuestThreadContext thread;
  uint32_t memory = 0, heap = 0, signal = 0, block = 0;
};

// A stereo voice linked reader -> envelope -> filter -> resampler -> delay -> pause.
uint32_t StereoVoice(VoiceBench& bench) {
  const uint32_t voice = bench.Alloc(sizeof(StreamVoice));
  StreamVoice& v = *GuestRecord<StreamVoice>(voice);
  // The units are embedded in the voice, so their guest addresses are the voice's address plus the
  // member offset. The reader is a separate allocation that the voice points to.
  const uint32_t envelope = voice + offsetof(StreamVoice, envelopeUnit);
  const uint32_t filter = voice + offsetof(StreamVoice, filterBankUnit);
  const uint32_t resampler = voice + offsetof(StreamVoice, resamplerUnit);
  const uint32_t delay = voice + offsetof(StreamVoice, delayUnit);
  const uint32_t pause = voice + offsetof(StreamVoice, pauseUnit);
  ConstructEnvelopeUnit(envelope, bench.heap, 0);
  ConstructFilterBankUnit(filter, bench.heap, 0);
  ConstructResamplerUnit(resampler, bench.heap, 0);
  ConstructDelayUnit(delay, bench.heap, 0);
  ConstructPauseUnit(pause, bench.heap, 0);
  const uint32_t feed = bench.Alloc(sizeof(RingFeed));
  RingFeed& f = *GuestRecord<RingFeed>(feed);
  for (be_u32& ring : f.rings) ring = CreateByteRing(bench.heap, 1024, 512, 4);
  f.signal = bench.signal;
  f.span = bench.Alloc(sizeof(EngineSpan));
  v.reader = bench.Alloc(sizeof(ChannelReader));
  // The feed is passed twice, once as the context of each callback; only the refill callback reads
  // it.
  ConstructChannelReader(v.reader, bench.heap, 0, kReaderFormatFloat, 2, feed, GuestAddressOf<&RefillBenchRings>(),
                         44100.0f, GuestAddressOf<&IgnoreBenchRead>(), feed);
  LinkEngineObjects(v.reader, envelope);
  LinkEngineObjects(envelope, filter);
  LinkEngineObjects(filter, resampler);
  LinkEngineObjects(resampler, delay);
  LinkEngineObjects(delay, pause);
  SetEnvelopeTimes(envelope, 1.0f, 0, 0xFFFFFFF0u, 0, 0, 0);  // a long attack
  StartEnvelope(envelope);
  UpdateFilterBankCutoffs(filter, 200.0f, 8000.0f);
  // The ratio is input rate over output rate, 0.91875.
  SetResamplerRatio(resampler, 44100.0f / 48000.0f);
  return voice;
}

void BM_StereoVoiceUnitChain(benchmark::State& state) {
  VoiceBench bench;
  const uint32_t voice = StereoVoice(bench);
  const uint32_t pause = voice + offsetof(StreamVoice, pauseUnit);
  for (auto _ : state) {
    bench.Rewind();
    // Enters through the pause unit because it is the last one linked; calling an earlier unit
    // would leave the later ones out of the measurement.
    CallVirtual<void>(pause, kUnitSlotProcess, bench.block);
  }
  const StreamVoice& v = *GuestRecord<StreamVoice>(voice);
  // Reported so that a run shows which envelope stage it ended in and how many channels came out.
  state.counters["stage"] = double(uint32_t{v.envelopeUnit.stage});
  state.counters["channels"] = double(uint32_t{GuestRecord<AudioBlock>(bench.block)->channels});
}
BENCHMARK(BM_StereoVoiceUnitChain)->Unit(benchmark::kMicrosecond);

void BM_FilterBankEightChannels(benchmark::State& state) {
  VoiceBench bench;
  // A minimal class table for the source: the first entry is the render function and the second
  // stays zero.
  const uint32_t table = bench.Alloc(8);
  GuestRecord<be_u32>(table)[0] = GuestAddressOf<&RenderEightChannels>();
  const uint32_t source = bench.Alloc(sizeof(EngineObject) + 4);
  GuestRecord<EngineObject>(source)->table = table;
  GuestRecord<EngineObject>(source)->allocator = bench.heap;
  GuestRecord<be_u32>(source + sizeof(EngineObject))[0] = bench.signal;
  const uint32_t filter = bench.Alloc(sizeof(FilterBankUnit));
  ConstructFilterBankUnit(filter, bench.heap, 0);
  LinkEngineObjects(source, filter);
  UpdateFilterBankCutoffs(filter, 200.0f, 8000.0f);
  for (auto _ : state) {
    bench.Rewind();
    // Called directly and not through the unit's class table, so the figure covers the filter bank
    // and the source's copy of eight planes.
    ProcessFilterBank(filter, bench.block);
  }
}
BENCHMARK(BM_FilterBankEightChannels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
