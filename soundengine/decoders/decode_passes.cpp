/*
 * Gives decoder drivers their common steps: repeating a pass until enough frames are gathered,
 * checking and taking space in the channel rings, and measuring the input. AcquireChannelSpans
 * leaves its spans in the DecodeScratch, and after a success CommitChannelSpans must be called
 * with the same scratch and channel count to hand them back. After a failure no commit is due.
 */
#include "soundengine/decoders/decode_passes.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/units.h"

#include <algorithm>

namespace korvend::soundengine {

uint32_t RunDecodePasses(uint32_t decoder, uint32_t wanted, DecodePass pass) {
  if (GuestRecord<StreamDecoderHead>(decoder)->inputRing == 0u) return 0;
  // The first pass runs even when wanted is 0; only the repeats depend on the count.
  uint32_t last = pass(decoder, wanted);
  uint32_t gathered = last;
  // The test against wanted also keeps the subtraction below from wrapping. A pass that yields
  // nothing does not end the loop; the pass limit does.
  for (uint32_t passes = 1; passes < kMostDecodePasses && gathered < wanted; ++passes) {
    last = pass(decoder, wanted - gathered);
    gathered += last;
  }
  // The answer is the last pass's count and not the sum: passes of 64 and 32 frames answer 32.
  return last;
}

bool DecoderHasRings(uint32_t decoder, int32_t channels) {
  // Without the lower bound, zero channels would skip the loop and be accepted.
  if (channels < 1 || channels > static_cast<int32_t>(kVoiceChannels)) return false;
  const StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(decoder);
  for (int32_t c = 0; c < channels; ++c) {
    if (d.channelRings[c] == 0u) return false;
  }
  return true;
}

uint32_t ReadableBytes(uint32_t ring) { return CallVirtualSlotFiveExclusive(ring, 0, 0, 0, 0, 0, 0, 0); }

bool AcquireChannelSpans(uint32_t decoder, const DecodeScratch& s, uint32_t channels, uint32_t& frames) {
  const StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(decoder);
  frames = 0;
  for (uint32_t j = 0; j < channels; ++j) {
    const uint32_t span = s.channels + j * kDecodeSpanBytes;
    CallVirtualSlotTwoShared(d.channelRings[j], span);
    const EngineSpan taken = *GuestRecord<EngineSpan>(span);
    if (taken.position == 0u || taken.length < sizeof(float)) {
      // The count j + 1 includes the span that was just found too small, so it is handed back with
      // the earlier ones, with no frames written.
      CommitChannelSpans(decoder, s, j + 1u, 0);
      return false;
    }
    GuestRecord<be_u32>(s.planes)[j] = uint32_t{taken.position};
    const uint32_t fits = taken.length / sizeof(float);
    // The tightest ring decides for all channels: spans of 400 and 384 bytes hold 100 and 96
    // floats, so frames becomes 96. The first channel sets the value because frames starts at 0.
    frames = j == 0u ? fits : std::min(frames, fits);
  }
  return true;
}

void CommitChannelSpans(uint32_t decoder, const DecodeScratch& s, uint32_t channels, uint32_t frames) {
  const StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(decoder);
  for (uint32_t j = 0; j < channels; ++j) {
    // Rings count bytes, so 40 frames advance each channel by 160; 0 frames return the span
    // unused.
    SplitRingSpanForward(d.channelRings[j], s.channels + j * kDecodeSpanBytes, frames * sizeof(float));
  }
}

uint32_t PeekReadableSpan(uint32_t ring) {
  GuestStackScratch scratch(sizeof(EngineSpan));
  const SpanSlots slots = SpanSlotsOf(ring);
  // The span is taken only to read its length and is given back whole, so the ring's contents stay
  // as they were.
  AcquireSpanWith(slots, ring, kRingSideReadable, scratch.address());
  const uint32_t length = GuestRecord<EngineSpan>(scratch.address())->length;
  GiveBackSpanWith(slots, ring, kRingSideReadable, scratch.address());
  return length;
}

}  // namespace korvend::soundengine
