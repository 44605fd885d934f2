// Streamed voices through their whole chain, decoding included: a stereo
// block-coded voice at 32 kHz and a stereo PCM voice at 48 kHz, each fed
// from a byte ring by its stream sound and pulled out of its pause unit in
// 128-frame blocks at 48 kHz. The source ring is topped up with the stream
// (one second, over and over) whenever it runs low.

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_control.h"
#include "tools/block_stream_writer.h"
#include "tools/wav_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace korvend::soundengine {
namespace {

// Times one pull of a streamed voice together with the refill of its source. StreamVoiceBench
// builds an engine record, a source ring, a stream sound and its voice inside one physical
// allocation, all named by guest address. RunVoice then alternates TopUp and Pull: bytes go from
// the host copy of the stream into the source ring, through the sound to its voice, and out of the
// pause unit into the render block. The constructor fills the ring before it creates the sound,
// and starts the voice before the first pull.
constexpr uint32_t kHeapBytes = 1u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kSourceBytes = 16384;
constexpr uint32_t kSourceLow = 4096;

std::vector<float> Sine(double hz, uint32_t frames, uint32_t rate) {
  std::vector<float> out(frames);
  for (uint32_t k = 0; k < frames; ++k) out[k] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * k / rate));
  return out;
}

std::vector<uint8_t> StereoBlockStream() {
  tools::BlockStreamHeader h;
  h.channels = 2;
  h.sample_rate = 32000;
  h.sample_count = 32000;
  h.filter_frequency = 440;
  std::vector<uint8_t> out = tools::WriteStreamHeaderChunk(h);
  std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(h, {Sine(440, 32000, 32000), Sine(660, 32000, 32000)});
  // The last 36 bytes of the encoded blocks give way to the four bytes appended below, so when
  // TopUp wraps, the next stream header follows straight after them. The encoder must return at
  // least 36 bytes, or the new size would wrap around.
  blocks.resize(blocks.size() - 36);
  out.insert(out.end(), blocks.begin(), blocks.end());
  out.insert(out.end(), {0x80, 0x01, 0x00, 0x00});
  return out;
}

std::vector<uint8_t> StereoWave() {
  const tools::WavSpec spec{2, 48000};
  return tools::WriteWav(spec, tools::SineSamples(spec, 440.0, 0.5, 48000));
}

// The title, loaded once before the first guest thread starts.
struct TitleReady {
  TitleReady() {
    static const bool loaded = [] {
      LoadTitleImage();
      return true;
    }();
    (void)loaded;
  }
};

struct StreamVoiceBench {
  // The stream is copied into the bench because callers pass a temporary, while TopUp reads it for
  // the whole run.
  StreamVoiceBench(const std::vector<uint8_t>& stream, uint32_t mode, float rate) : bytes(stream) {
    memory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
    std::memset(GuestRecord<uint8_t>(memory), 0, kHeapBytes);
    heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
    // One zeroed block of 1024 bytes holds four things: engine fields from 0, the span from 256,
    // the playing word at 264 and the sound's record from 512. The span therefore has 8 bytes, and
    // engine offsets written below must stay under 256.
    const uint32_t records = Alloc(1024);
    engine = records;
    span = records + 256;
    playing = records + 264;
    const uint32_t record = records + 512;
    *GuestRecord<be_f32>(engine + kEngineOutputRateOffset) = 48000.0f;
    *GuestRecord<be_u32>(engine + kEngineRouteMixerOffset) = CreateRouteMixer(heap, 0, 2, 0);
    source = CreateByteRing(heap, kSourceBytes, kStreamInputMirror, kStreamRingAlignment);
    StreamSoundRecord& r = *GuestRecord<StreamSoundRecord>(record);
    r.engine = engine;
    r.owner = heap;
    r.allocator = heap;
    r.source = source;
    r.channels = 2;
    r.rate = rate;
    r.playingWord = playing;
    r.mode = mode;
    // Needs span, source and the stream copy in place. The sound then finds the stream's header
    // and at least 4096 bytes waiting when it is created.
    TopUp();
    sound = CreateStreamSound(record);
    voice = GuestRecord<StreamSound>(sound)->voice;
    StartVoice(voice);
    block = Alloc(sizeof(RenderBlock) + kPrivateBlockChannels * kPrivateChannelBytes);
  }
  ~StreamVoiceBench() { xapi::XPhysicalFree(memory); }
  uint32_t Alloc(uint32_t size) {
    const uint32_t at = AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16);
    std::memset(GuestRecord<uint8_t>(at), 0, size);
    return at;
  }
  // Keeps the source ring above kSourceLow bytes, the stream over and over.
  void TopUp() {
    // Each pass copies the shorter of the ring's free span and the rest of the stream. With 3500
    // bytes readable, 1000 left in the stream and a longer span, n is 1000, the position wraps to
    // 0 and the loop ends at 4500. It relies on a non-empty span whenever the ring is this low.
    while (GetRingAvailable(source, kRingSideReadable) < kSourceLow) {
      CallVirtualSlotTwoShared(source, span);
      const EngineSpan s = *GuestRecord<EngineSpan>(span);
      const uint32_t n = std::min<uint32_t>(s.length, static_cast<uint32_t>(bytes.size() - at));
      std::memcpy(GuestRecord<uint8_t>(s.position), bytes.data() + at, n);
      SplitRingSpanForward(source, span, n);
      at = (at + n) % bytes.size();
    }
  }
  void Pull() {
    // The block is set up afresh for each pull, its channel samples lying right behind the
    // RenderBlock header in the same allocation.
    InitPrivateRenderBlock(*GuestRecord<RenderBlock>(block), block + sizeof(RenderBlock));
    CallVirtual<void>(voice + offsetof(StreamVoice, pauseUnit), kUnitSlotProcess, block);
  }

  // Members are built in this order, so the title is loaded before the guest thread context
  // exists, and both precede the guest calls in the constructor's body.
  TitleReady title;
  GuestThreadContext thread;
  std::vector<uint8_t> bytes;
  size_t at = 0;
  uint32_t memory = 0, heap = 0, engine = 0, span = 0, playing = 0, source = 0, sound = 0, voice = 0, block = 0;
};

void RunVoice(benchmark::State& state, StreamVoiceBench& bench) {
  // One second of sound lasts about 375 pulls of 128 frames, so longer runs cross the seam where
  // the stream starts again.
  for (auto _ : state) {
    bench.TopUp();
    bench.Pull();
  }
  state.counters["playing"] = double(uint32_t{*GuestRecord<be_u32>(bench.playing)});
  state.counters["channels"] = double(uint32_t{GuestRecord<RenderBlock>(bench.block)->channels});
}

void BM_BlockStreamVoiceStereo32k(benchmark::State& state) {
  StreamVoiceBench bench(StereoBlockStream(), kStreamModeBlock, 32000.0f);
  RunVoice(state, bench);
}
BENCHMARK(BM_BlockStreamVoiceStereo32k)->Unit(benchmark::kMicrosecond);

void BM_PcmStreamVoiceStereo48k(benchmark::State& state) {
  StreamVoiceBench bench(StereoWave(), kStreamModePcm, 48000.0f);
  RunVoice(state, bench);
}
BENCHMARK(BM_PcmStreamVoiceStereo48k)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
