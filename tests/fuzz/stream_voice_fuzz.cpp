// The bytes of a streamed sound as a voice plays them: whatever they hold,
// the WAVE and stream header parsers stay inside the input, and a voice of
// 1-8 channels in block-coded or PCM mode, fed the bytes through a stream
// sound from a byte ring, renders 16 blocks out of its pause unit without
// its decoder reading past the input ring or writing past its channel rings.

#include "fuzz_sound_engine.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/decoders/wave_pcm.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/voice_control.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0xC0000;
constexpr uint32_t kBlocks = 16;
constexpr float kOutputRate = 48000.0f;

// Pushes what the ring takes of the bytes from `at` on.
size_t Push(uint32_t ring, uint32_t span, const uint8_t* data, size_t size, size_t at) {
  for (int pass = 0; pass < 2 && at < size; ++pass) {
    CallVirtualSlotTwoShared(ring, span);
    const EngineSpan s = *GuestRecord<EngineSpan>(span);
    const uint32_t n = std::min<uint32_t>(s.length, static_cast<uint32_t>(size - at));
    std::memcpy(GuestRecord<uint8_t>(s.position), data + at, n);
    SplitRingSpanForward(ring, span, n);
    at += n;
  }
  return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  fuzz::PrepareSoundEngine();
  const uint32_t input = fuzz::PlaceInput(data, size);
  const auto length = static_cast<uint32_t>(size);
  const uint32_t memory = fuzz::OutputBuffer(kHeapBytes);
  const uint32_t heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
  if (heap == 0u) std::abort();
  const uint32_t records = AllocateFromEngineHeap(heap, 1, 1024, 0, 16);
  std::memset(GuestRecord<uint8_t>(records), 0, 1024);
  const uint32_t info = records;
  const uint32_t engine = records + 256;
  const uint32_t span = records + 512;
  const uint32_t playing = records + 520;
  const uint32_t record = records + 528;

  ParseStreamHeader(input, length, info);
  const uint32_t pcm = CreatePcmStreamDecoder(heap);
  ParseWaveHeader(pcm, input, length);
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(input), data, size) != 0) std::abort();

  const uint32_t channels = 1u + static_cast<uint32_t>(size % 8u);
  const uint32_t mode = (size / 8u) % 2u == 0u ? kStreamModeBlock : kStreamModePcm;
  *GuestRecord<be_f32>(engine + kEngineOutputRateOffset) = kOutputRate;
  *GuestRecord<be_u32>(engine + kEngineRouteMixerOffset) = CreateRouteMixer(heap, 0, 2, 0);
  const uint32_t source = CreateByteRing(heap, 4096, kStreamInputMirror, kStreamRingAlignment);
  StreamSoundRecord& r = *GuestRecord<StreamSoundRecord>(record);
  r.engine = engine;
  r.owner = heap;
  r.allocator = heap;
  r.source = source;
  r.channels = channels;
  r.rate = 32000.0f;
  r.playingWord = playing;
  r.mode = mode;
  const uint32_t sound = CreateStreamSound(record);
  if (sound == 0u) std::abort();
  const uint32_t voice = GuestRecord<StreamSound>(sound)->voice;
  StartVoice(voice);
  const uint32_t block = AllocateFromEngineHeap(
      heap, 1, static_cast<int32_t>(sizeof(RenderBlock) + kPrivateBlockChannels * kPrivateChannelBytes), 0, 16);
  size_t at = 0;
  for (uint32_t k = 0; k < kBlocks; ++k) {
    at = Push(source, span, data, size, at);
    if (at == size) GuestRecord<StreamSound>(sound)->inputEnded = 1;
    InitPrivateRenderBlock(*GuestRecord<RenderBlock>(block), block + sizeof(RenderBlock));
    GuestRecord<RenderBlock>(block)->rate = kOutputRate;
    CallVirtual<void>(voice + offsetof(StreamVoice, pauseUnit), 0, block);
  }
  CallVirtual<void>(sound, kStreamSoundSlotRelease);
  return 0;
}
