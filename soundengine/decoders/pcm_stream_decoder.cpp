/*
 * Turns WAVE data from the input ring into float samples in the channel rings, driven by a
 * two-state machine in headerStage. DecodePcmStream hands DecodePcmPass to the shared pass runner;
 * a pass takes a header when one is due, then converts a batch and moves decodedPosition towards
 * totalFrames. An input span obtained from the ring is given back with the number of bytes used, 0
 * when nothing was taken. The outcome reaches the rest of the engine through playState.
 */
#include "soundengine/decoders/pcm_stream_decoder.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/decode_passes.h"
#include "soundengine/decoders/wave_pcm.h"
#include "soundengine/voice/stream_voice_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kDecoderAlignment = 4;
// Must stay 0: creation only zeroes the record, and that is what makes a new decoder start at a
// header.
constexpr uint32_t kHeaderExpected = 0;
constexpr uint32_t kInsideData = 1;

GuestClassTable<3> kPcmStreamDecoderTable{
    "kPcmStreamDecoderTable",
    {GuestSlot<&DeleteSelf>(), GuestSlot<&DecodePcmStream>(), GuestSlot<&DeletePcmStreamDecoder>()}};

PcmStreamDecoder& Decoder(uint32_t decoder) { return *GuestRecord<PcmStreamDecoder>(decoder); }

// Reads the header at the input span's start; answers false when the pass
// must end (the decoder refused the header and finished).
bool TakeHeader(uint32_t decoder, uint32_t inputSpan) {
  PcmStreamDecoder& d = Decoder(decoder);
  const uint32_t ring = d.head.inputRing;
  CallVirtualSlotTwoExclusive(ring, inputSpan);
  const EngineSpan span = *GuestRecord<EngineSpan>(inputSpan);
  // Byte 22 is the low byte of the header's little-endian channel field, so it may be read only
  // once the whole header is in the span.
  if (span.length >= kWaveHeaderBytes) {
    const int8_t channels = static_cast<int8_t>(GuestRecord<uint8_t>(span.position)[22]);
    if (!DecoderHasRings(decoder, channels)) {
      ReportEngineErrorWithValue(kReportError, kTextWaveChannelsRefused.address(),
                                 static_cast<uint32_t>(int32_t{channels}));
      SplitRingSpanBackward(ring, inputSpan, kWaveHeaderBytes);
      d.head.playState = kDecoderFinished;
      return false;
    }
  }
  // A header that is not accepted leaves the input unconsumed and the stage unchanged. The answer
  // is still true, so the caller has to look at headerStage to learn whether a data part was
  // entered.
  if (ParseWaveHeader(decoder, span.position, span.length) != 0u) {
    d.headerStage = kInsideData;
    d.head.decodedPosition = 0;
    SplitRingSpanBackward(ring, inputSpan, kWaveHeaderBytes);
  } else {
    SplitRingSpanBackward(ring, inputSpan, 0);
  }
  return true;
}

// One batch of the data part; false when a channel ring has no room.
bool ConvertBatch(uint32_t decoder, const DecodeScratch& s, int32_t remaining, uint32_t& produced) {
  PcmStreamDecoder& d = Decoder(decoder);
  const uint32_t ring = d.head.inputRing;
  const uint32_t channels = d.head.channelCount;
  CallVirtualSlotTwoExclusive(ring, s.input);
  // The input span is already held here, so a lack of channel room has to give it back with 0
  // bytes used before leaving; the same samples are then read again later.
  uint32_t capacity = 0;
  if (!AcquireChannelSpans(decoder, s, channels, capacity)) {
    SplitRingSpanBackward(ring, s.input, 0);
    return false;
  }
  const EngineSpan input = *GuestRecord<EngineSpan>(s.input);
  // The converter answers the frames made and leaves the input bytes used in s.word. The two
  // counts go to different places: frames advance decodedPosition and the channel rings, bytes
  // advance the input ring.
  const uint32_t n = ConvertPcm16ToFloat(decoder, static_cast<uint32_t>(remaining), input.position, input.length,
                                         s.word, s.planes, capacity);
  d.head.decodedPosition = d.head.decodedPosition + n;
  SplitRingSpanBackward(ring, s.input, *GuestRecord<be_u32>(s.word));
  CommitChannelSpans(decoder, s, channels, n);
  produced += n;
  return true;
}

// The subtraction is done unsigned, so it wraps without signed overflow, and is then read as
// signed. With 1,000 total frames and 400 decoded it gives 600; with an open part of -1 and 500
// decoded it gives -501, so the tests for 0 do not end an open part.
int32_t Remaining(const PcmStreamDecoder& d) {
  return static_cast<int32_t>(uint32_t{d.head.totalFrames} - uint32_t{d.head.decodedPosition});
}

}  // namespace

uint32_t CreatePcmStreamDecoder(uint32_t allocator) {
  const uint32_t decoder =
      AllocZeroedFromAllocator(sizeof(PcmStreamDecoder), allocator, kTagStreamDecoder.address(), kDecoderAlignment);
  if (decoder == 0u) {
    ReportEngineErrorByCode(kReportError, kTextPcmDecoderNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  std::memset(GuestRecord<uint8_t>(decoder), 0, sizeof(PcmStreamDecoder));
  Decoder(decoder).head.table = kPcmStreamDecoderTable.address();
  return decoder;
}

uint32_t DeletePcmStreamDecoder(uint32_t decoder, uint32_t flags) {
  // The base table goes in before the block may be freed. Only bit 0 of flags frees it; the
  // address is returned either way and must not be used as a decoder after a free.
  Decoder(decoder).head.table = StreamDecoderBaseTable();
  if ((flags & 1u) != 0u) FreeTaggedBlock(decoder, sizeof(PcmStreamDecoder));
  return decoder;
}

uint32_t DecodePcmPass(uint32_t decoder, uint32_t /*wanted*/) {
  PcmStreamDecoder& d = Decoder(decoder);
  GuestStackScratch scratch(kDecodeScratchBytes);
  const DecodeScratch s = CarveDecodeScratch(scratch.address());
  uint32_t produced = 0;
  for (;;) {
    // Tested again on each turn of the loop, so a cleared keepRunning also stops a pass that has
    // just crossed from one data part to the next.
    if (d.head.keepRunning == 0u) d.head.playState = kDecoderIdle;
    if (d.head.playState != kDecoderRunning) return produced;
    if (d.headerStage == kHeaderExpected && !TakeHeader(decoder, s.input)) return produced;
    // Still no header: leave the loop instead of returning, so that the drain test below can
    // finish a stream whose input has run out.
    if (d.headerStage != kInsideData) break;
    int32_t remaining = Remaining(d);
    // Covers a part with no frames, such as a header giving a total of 0: the next header is
    // looked for without touching the channel rings.
    if (remaining == 0) {
      d.headerStage = kHeaderExpected;
      continue;
    }
    if (!ConvertBatch(decoder, s, remaining, produced)) return produced;
    remaining = Remaining(d);
    // The batch ended the data part exactly. The loop goes on, so a following header and samples
    // behind it can be handled in this same pass, which is why produced is a running sum.
    if (remaining == 0) {
      d.headerStage = kHeaderExpected;
      continue;
    }
    // An open part has no frame count to end it, so it ends when the readable span is no longer
    // than one header.
    if (remaining < 0 && PeekReadableSpan(d.head.inputRing) <= kWaveHeaderBytes) {
      d.head.playState = kDecoderFinished;
    }
    break;
  }
  if (d.head.drain == 1u && ReadableBytes(d.head.inputRing) == 0u) d.head.playState = kDecoderFinished;
  return produced;
}

uint32_t DecodePcmStream(uint32_t decoder, uint32_t wanted) { return RunDecodePasses(decoder, wanted, &DecodePcmPass); }

uint32_t PcmStreamDecoderTable() { return kPcmStreamDecoderTable.address(); }

std::span<const GuestFunctionDef> PcmStreamDecoderGuestFunctions() {
  // Static, because the returned span points into the array after the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreatePcmStreamDecoder),
      GUEST_FUNCTION(DeletePcmStreamDecoder),
      GUEST_FUNCTION(DecodePcmStream),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PcmStreamDecoderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kPcmStreamDecoderTable};
  return globals;
}

}  // namespace korvend::soundengine
