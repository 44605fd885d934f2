/*
 * Fills one block from a voice's rings, ring j feeding plane j. For each ring it acquires the
 * readable span, turns whole samples into the plane's floats, and splits the span so that just the
 * bytes taken are consumed. A before-read callback runs ahead of this loop and an after-read
 * callback behind it, both given the reader's context and the same block.
 */
#include "soundengine/voice/channel_reader.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/mix/sample_words.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

void CopyFloats(const uint8_t* from, be_f32* plane, uint32_t n) { std::memcpy(plane, from, n * 4u); }

// Big-endian 16-bit samples, at any byte: read through a copy, which the
// compiler makes one load.
uint16_t LoadInt16Word(const uint8_t* at) {
  uint16_t word;
  std::memcpy(&word, at, sizeof(word));
  return word;
}

// Values are not scaled to one: the bytes FF 38 become 0xFF38, sign-extend to -200 and are stored
// as -200.0.
KORVEND_SAMPLE_CLONES void ConvertInt16(const uint8_t* from, be_f32* plane, uint32_t n) {
  auto* out = reinterpret_cast<SampleWord*>(plane);
  auto sample = [&](size_t k) {
    return static_cast<int32_t>(static_cast<int16_t>(__builtin_bswap16(LoadInt16Word(from + 2 * k))));
  };
  size_t k = 0;
  for (; k + kSampleGroup <= n; k += kSampleGroup) {
    // A group's integers are gathered first, so the second loop only converts and stores; the
    // samples left over after the last full group go one by one below.
    int32_t s[kSampleGroup];
    for (size_t j = 0; j < kSampleGroup; ++j) s[j] = sample(k + j);
    KORVEND_SAMPLES_INDEPENDENT
    for (size_t j = 0; j < kSampleGroup; ++j) StoreSample(out, k + j, static_cast<float>(s[j]));
  }
  for (; k < n; ++k) StoreSample(out, k, static_cast<float>(sample(k)));
}

}  // namespace

void ProcessChannelReader(uint32_t reader, uint32_t block) {
  ChannelReader& r = *GuestRecord<ChannelReader>(reader);
  // Runs before the format, frame count and ring count are read, so changes the callback makes to
  // them count for this block.
  CallOwnOrGuest<&ForwardVoiceDataEvent>(r.beforeRead, uint32_t{r.context}, block);
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  // Shift between samples and bytes: 2 bytes for an integer sample, 4 for a float.
  const uint32_t shift = r.format == kReaderFormatInt16 ? 1u : 2u;
  const uint32_t wanted = b.frames;
  const uint32_t count = std::min<uint32_t>(r.ringCount, kVoiceChannels);
  GuestStackScratch scratch(sizeof(EngineSpan));
  const uint32_t spanAddress = scratch.address();
  uint32_t delivered = 0;
  for (uint32_t j = 0; j < count; ++j) {
    const uint32_t ring = r.rings[j];
    const SpanSlots slots = SpanSlotsOf(ring);  // only host copies run until its split
    AcquireSpanWith(slots, ring, kRingSideReadable, spanAddress);
    const EngineSpan span = *GuestRecord<EngineSpan>(spanAddress);
    // Without a plane the channel's bytes are consumed and nothing written.
    const bool plane = j < kRenderSlotCount && j < b.capacity;
    // An empty ring still gets its split, of 0 bytes, to close the acquire. The plane keeps its
    // old samples; the cleared active flag is what marks the channel silent.
    if (span.length == 0u) {
      SplitSpanWith(slots, ring, spanAddress, 0, kRingSideFree);
      if (plane) b.active[j] = 0;
      continue;
    }
    // Whole samples only: 1030 readable bytes of 16-bit samples are 515 frames, so a block wanting
    // 512 takes 1024 bytes and leaves 6.
    const uint32_t n = std::min<uint32_t>(wanted, span.length >> shift);
    if (plane) {
      be_f32* to = GuestRecord<be_f32>(b.planes[j]);
      const uint8_t* from = GuestRecord<uint8_t>(span.position);
      if (r.format == kReaderFormatFloat) CopyFloats(from, to, n);
      if (r.format == kReaderFormatInt16) ConvertInt16(from, to, n);
      if (n < wanted) std::fill(to + n, to + wanted, be_f32{kFloatZero});
      if (n >= 1u) b.active[j] = 1;
    }
    SplitSpanWith(slots, ring, spanAddress, n << shift, kRingSideFree);
    // Overwritten per ring, not summed: two rings giving 256 frames each add 256 to
    // framesDelivered.
    delivered = n;
  }
  r.framesDelivered = r.framesDelivered + delivered;
  b.channels = r.ringCount;
  CallOwnOrGuest<&StopFinishedStreamVoice>(r.afterRead, uint32_t{r.context}, block);
}

}  // namespace korvend::soundengine
