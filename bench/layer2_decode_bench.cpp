// The Layer II decoder: the encoded fixture's 77 frames decoded to float by
// ours and by libmpg123 (in-memory feed, 32-bit float output), and one
// 256-frame engine call's share of a mono 44.1 kHz frame-coded voice.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/layer2/granule.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"
#include "soundengine/decoders/layer2/tables.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/stream_interface.h"
#include "tools/layer2_stream_writer.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <cstring>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kRingBytes = 65536;
constexpr uint32_t kHeapBytes = 0x40000;

// The file is read on the first call and kept, so later calls cost no file access.
const std::vector<uint8_t>& Fixture() {
  static const std::vector<uint8_t> bytes = tools::ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  return bytes;
}

// The title, loaded before a bench's guest thread takes its stack.
bool LoadTitle() {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  return true;
}

// The input ring and its heap, in physical blocks given back when it ends.
struct Rings {
  // One block holds the heap and, behind it, 4096 scratch bytes. The stream interface sits at
  // scratch offset 0, the span used by Fill at 32 and the voice benchmark's span at 64, so a new
  // use of the scratch area must keep clear of these.
  Rings() {
    const uint32_t block = blocks.TakeZeroed(kHeapBytes + 4096, kPhysicalFlags);
    heap = CreateEngineHeapInBuffer(block, kHeapBytes);
    scratch = block + kHeapBytes;
    input = CreateByteRing(heap, kRingBytes, kRingBytes / 4, 4);
    view = BuildStreamInterface(scratch, 20);
    SetStreamInterfaceTarget(view, input);
  }
  // Empties the ring and puts the bytes in.
  void Fill(const std::vector<uint8_t>& bytes) {
    // The reset comes first so that the whole ring is free for the copy, which goes to the span's
    // position in one piece. The input must therefore fit in kRingBytes. The commit then hands the
    // copied bytes to the readable side.
    ResetByteRing(input);
    const uint32_t span = scratch + 32;
    AcquireRingSpan(input, kRingSideFree, static_cast<uint32_t>(bytes.size()), span);
    std::memcpy(GuestRecord<uint8_t>(GuestRecord<EngineSpan>(span)->position), bytes.data(), bytes.size());
    CommitRingSpan(input, kRingSideReadable, span);
  }
  bench::PhysicalBlocks blocks;
  uint32_t heap = 0, scratch = 0, input = 0, view = 0;
};

void BM_Layer2DecodeFixture(benchmark::State& bench) {
  LoadTitle();
  GuestThreadContext thread;
  Rings rings;
  AcquireLayer2Tables();
  // The area is split by hand: the decoder has the first 8192 bytes, the bit reader starts at 8192
  // and the samples at 12288, which leaves 4096 bytes for them. A granule of 96 floats needs 384.
  const uint32_t area = rings.blocks.Take(16384, kPhysicalFlags);
  const uint32_t decoder = InitLayer2Decoder(area, 8192);
  const uint32_t reader = CreateDecoderBitReader(rings.view, area + 8192, kDecoderBitReaderReservation);
  const uint32_t pcm = area + 12288;
  uint64_t samples = 0;
  for (auto _ : bench) {
    rings.Fill(Fixture());
    // Reader and decoder are both reset after the refill, so nothing carries over from the
    // previous pass. The reader is attached last, after the decoder's reset, so that the reset
    // cannot undo it.
    ResetDecoderBitReader(reader, rings.view);
    ResetLayer2Decoder(decoder);
    GuestRecord<Layer2Decoder>(decoder)->reader = reader;
    // The outer loop ends at the first nonzero frame result, normally when the input runs out.
    // Each nonzero granule result counts 96 samples, so a full frame of 1152 takes 12 granules.
    // Every granule overwrites the same output.
    while (DecodeLayer2Frame(decoder) == 0)
      while (DecodeLayer2Granule(decoder, pcm) != 0u) samples += 96;
    benchmark::DoNotOptimize(GuestRecord<be_f32>(pcm)[5]);
  }
  bench.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
  ReleaseLayer2Tables();
}
BENCHMARK(BM_Layer2DecodeFixture)->Unit(benchmark::kMicrosecond);

void BM_Mpg123DecodeFixture(benchmark::State& bench) {
  const std::vector<uint8_t>& file = Fixture();
  // Room for four mono frames of 1152 floats, 18432 bytes.
  std::vector<unsigned char> out(1152 * 4 * 4);
  uint64_t samples = 0;
  for (auto _ : bench) {
    int error = MPG123_OK;
    // The handle is created and deleted inside the loop, so its setup is part of the measured
    // time.
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    // Clearing the accepted formats first leaves mono float at 44100 Hz as the only output the
    // decoder may choose.
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_MONO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(handle);
    size_t done = 0;
    // The first call feeds the whole file; the later ones pass no input and only drain what is
    // buffered.
    int result = mpg123_decode(handle, file.data(), file.size(), out.data(), out.size(), &done);
    for (;;) {
      // Counted before the result is tested, so samples delivered along with the final result are
      // included. The size is in bytes, four to a sample.
      samples += done / 4;
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
      result = mpg123_decode(handle, nullptr, 0, out.data(), out.size(), &done);
    }
    benchmark::DoNotOptimize(out[20]);
    mpg123_delete(handle);
  }
  bench.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mpg123DecodeFixture)->Unit(benchmark::kMicrosecond);

// The decoder object as a voice runs it: each iteration is one engine call
// for 256 frames; the channel ring is drained after it. The stream restarts
// when it ends.
void BM_Layer2VoiceCall(benchmark::State& bench) {
  LoadTitle();
  GuestThreadContext thread;
  Rings rings;
  tools::Layer2StreamHeader header;
  // Two seconds at 44.1 kHz, slightly less than the 77 * 1152 = 88704 samples the fixture's frames
  // hold.
  header.sample_count = 88200;
  const std::vector<uint8_t> stream = tools::WriteLayer2Stream(header, Fixture());
  // 1024 bytes hold 256 four-byte samples, one call's worth, which is why the ring has to be
  // drained after every call.
  const uint32_t channel_ring = CreateByteRing(rings.heap, 1024, 512, 4);
  const uint32_t decoder = CreateFrameStreamDecoder(rings.heap);
  FrameStreamDecoder& o = *GuestRecord<FrameStreamDecoder>(decoder);
  const uint32_t span = rings.scratch + 64;
  auto restart = [&] {
    // The reset goes first so that it cannot overwrite the rings, play state and stage set below.
    ResetFrameStreamDecoder(decoder);
    rings.Fill(stream);
    o.head.inputRing = rings.input;
    o.head.channelRings[0] = channel_ring;
    o.head.keepRunning = 1u;
    o.head.playState = kDecoderRunning;
    o.stage = kFrameStageHeader;
  };
  restart();
  for (auto _ : bench) {
    CallVirtual<void>(decoder, kDecoderSlotNotify, 256u);
    // Whatever is readable is taken and given back as free at once, without reading the samples.
    AcquireRingSpan(channel_ring, kRingSideReadable, kRingAnyLength, span);
    CommitRingSpan(channel_ring, kRingSideFree, span);
    // Any stage other than decoding after a call leads to a restart. The timer is paused
    // meanwhile, so the refill does not count towards the cost of a call.
    if (o.stage != kFrameStageDecoding) {
      bench.PauseTiming();
      restart();
      bench.ResumeTiming();
    }
  }
  DestroyFrameStreamDecoder(decoder);
}
BENCHMARK(BM_Layer2VoiceCall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
