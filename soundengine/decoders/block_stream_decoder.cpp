/*
 * Drives a voice's decoder from its input ring to its channel rings as a small state machine over
 * playState and headerParsed. ProcessBlockStreamDecoder loops through ParseHeader, SkipEndBlock
 * and DecodeBatch, and the Step each stage answers decides whether it goes on, starts over or
 * leaves. An end block clears headerParsed, which sends the loop back to header parsing for the
 * next stream. Each span taken from a ring is split or given back before its stage ends, also on
 * the failing paths.
 */
#include "soundengine/decoders/block_stream_decoder.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/block_decoder.h"
#include "soundengine/decoders/decode_passes.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kEndBlockHead = 4;

BlockStreamDecoder& Decoder(uint32_t decoder) { return *GuestRecord<BlockStreamDecoder>(decoder); }

// kGoOn enters the next stage and kRestart begins the loop again with the play state check.
// kDrainCheck leaves the loop for the final drain test, while kReturn leaves the call without it.
enum class Step { kGoOn, kRestart, kDrainCheck, kReturn };

// The header at the input's start, when complete: the decoder is set up for
// its stream. A header with channels the voice has no rings for finishes
// the decoder.
Step ParseHeader(uint32_t decoder, const DecodeScratch& s) {
  BlockStreamDecoder& d = Decoder(decoder);
  const uint32_t ring = d.head.inputRing;
  CallVirtualSlotTwoExclusive(ring, s.input);
  const EngineSpan span = *GuestRecord<EngineSpan>(s.input);
  // The parser writes straight into the decoder's own header record, so its guest address is
  // worked out from the field's offset.
  const uint32_t info = decoder + static_cast<uint32_t>(offsetof(BlockStreamDecoder, header));
  const uint32_t length = ParseStreamHeader(span.position, span.length, info);
  // Without a complete header the split at 0 consumes nothing, and the same bytes are tried again
  // on a later call.
  if (length == 0u) {
    SplitRingSpanBackward(ring, s.input, 0);
    return Step::kDrainCheck;
  }
  const StreamHeaderInfo& h = d.header;
  // The rings are checked before the stream is set up, because DecodeBatch later uses one ring for
  // each channel without testing it.
  if (!DecoderHasRings(decoder, h.channel_count)) {
    ReportEngineErrorWithValue(kReportError, kTextBlockStreamChannelsRefused.address(), h.channel_count);
    // The refused header is still consumed, so it is not met again.
    SplitRingSpanBackward(ring, s.input, length);
    d.head.playState = kDecoderFinished;
    return Step::kReturn;
  }
  d.head.totalFrames = uint32_t{h.sample_count};
  if (d.head.headerCallback != 0u) {
    CallGuest<void>(d.head.headerCallback, uint32_t{d.head.callbackContext}, uint32_t{h.sample_count});
  }
  d.headerParsed = 1;
  // Positions count from the start of each stream, so the frames remaining in DecodeBatch are
  // again the full total.
  d.head.decodedPosition = 0;
  d.head.rate = static_cast<float>(uint32_t{h.sample_rate});
  d.head.channelCount = h.channel_count;
  const uint32_t state = d.statePointer;
  // Clearing must come first, as it would wipe the channel count, filter and histories set below.
  ClearDecoderState(state);
  SetDecoderChannelCount(state, h.channel_count);
  SetDecoderFilter(state, h.filter_frequency, h.sample_rate);
  for (uint32_t c = 0; c < h.channel_count; ++c) {
    SetDecoderChannelHistory(state, c, h.history_first[c], h.history_second[c]);
  }
  SplitRingSpanBackward(ring, s.input, length);
  return Step::kGoOn;
}

// Consumes an end block at the input's start: the next stream's header is
// awaited.
bool SkipEndBlock(uint32_t decoder, const DecodeScratch& s) {
  BlockStreamDecoder& d = Decoder(decoder);
  const uint32_t ring = d.head.inputRing;
  const SpanSlots slots = SpanSlotsOf(ring);  // only the host's check runs until the split
  AcquireSpanWith(slots, ring, 1u, s.input);
  const EngineSpan span = *GuestRecord<EngineSpan>(s.input);
  const uint32_t end = CheckStreamEndBlock(span.position, span.length);
  // When no end block is found the span goes back untouched, and DecodeBatch can take the same
  // bytes.
  if (end == 0u) {
    GiveBackSpanWith(slots, ring, 1u, s.input);
    return false;
  }
  SplitSpanWith(slots, ring, s.input, end, 0u);
  // This makes the next round of the loop look for a header before it decodes anything.
  d.headerParsed = 0;
  return true;
}

// One batch; kReturn when a channel ring has no room.
Step DecodeBatch(uint32_t decoder, const DecodeScratch& s, uint32_t& total) {
  BlockStreamDecoder& d = Decoder(decoder);
  const uint32_t ring = d.head.inputRing;
  const uint32_t channels = d.head.channelCount;
  CallVirtualSlotTwoExclusive(ring, s.input);
  uint32_t writable = 0;
  // Output room is secured before any input is used. On failure AcquireChannelSpans has already
  // returned the channel spans, so only the input span is left to hand back, with nothing
  // consumed.
  if (!AcquireChannelSpans(decoder, s, channels, writable)) {
    SplitRingSpanBackward(ring, s.input, 0);
    return Step::kReturn;
  }
  const EngineSpan input = *GuestRecord<EngineSpan>(s.input);
  // The unsigned difference cannot wrap, because each batch advances the position by no more than
  // what remains.
  const uint32_t remaining = d.head.totalFrames - d.head.decodedPosition;
  const uint32_t decoded = DecodeStreamBlocks(d.statePointer, remaining, input.position, input.length, s.word,
                                              channels, s.planes, writable);
  // Decoding works in blocks of 32, so it can overshoot the stream's end: with 40 frames
  // remaining, 64 are decoded and only 40 are committed. The input consumed is still that of both
  // blocks.
  const uint32_t k = std::min(remaining, decoded);
  d.head.decodedPosition = d.head.decodedPosition + k;
  SplitRingSpanBackward(ring, s.input, *GuestRecord<be_u32>(s.word));
  CommitChannelSpans(decoder, s, channels, k);
  total += k;
  // An end block right behind the batch restarts the loop, so the same call goes on to the next
  // header; total keeps the frames already written.
  if (SkipEndBlock(decoder, s)) return Step::kRestart;
  if (remaining - k >= 1u) return Step::kDrainCheck;
  // This is reached only with the last frame out. With more than the tail size waiting, the
  // decoder stays running.
  if (ReadableBytes(ring) <= kBlockStreamTailBytes) d.head.playState = kDecoderFinished;
  return Step::kDrainCheck;
}

// Gives the driver the signature RunDecodePasses expects. The wanted count is unused, since a
// batch is bounded by the stream's remaining frames, the input and the ring space.
uint32_t ProcessPass(uint32_t decoder, uint32_t /*wanted*/) { return ProcessBlockStreamDecoder(decoder); }

}  // namespace

uint32_t CheckStreamEndBlock(uint32_t data, uint32_t length) {
  // An end block at the input's tail is only its 4-byte chunk head, fewer
  // bytes than the data chunk reader asks for: read the head here.
  if (length < kEndBlockHead) return 0;
  const uint8_t* p = GuestRecord<uint8_t>(data);
  if ((uint32_t{p[0]} << 8 | p[1]) != kStreamDataChunk) return 0;
  // The length word is big-endian and excludes the head: bytes 80 01 00 0E give 14 + 4 = 18.
  return (uint32_t{p[2]} << 8 | p[3]) + kEndBlockHead;
}

uint32_t ProcessBlockStreamDecoder(uint32_t decoder) {
  BlockStreamDecoder& d = Decoder(decoder);
  GuestStackScratch scratch(kDecodeScratchBytes);
  const DecodeScratch s = CarveDecodeScratch(scratch.address());
  uint32_t total = 0;
  for (;;) {
    // Tested on every round, so clearing keepRunning idles the decoder whatever its state,
    // including a finished one.
    if (d.head.keepRunning == 0u) d.head.playState = kDecoderIdle;
    if (d.head.playState != kDecoderRunning) {
      // A finished decoder is set running again when enough bytes for another stream wait, but
      // this call still returns; decoding resumes with the next one.
      if (d.head.playState == kDecoderFinished && PeekReadableSpan(d.head.inputRing) > kBlockStreamTailBytes) {
        d.head.playState = kDecoderRunning;
      }
      return total;
    }
    if (d.headerParsed == 0u) {
      const Step step = ParseHeader(decoder, s);
      if (step == Step::kReturn) return total;
      if (step == Step::kDrainCheck) break;
    }
    // An end block may also lie in front of the batch, for instance when it arrived only after an
    // earlier call had decoded the last frames.
    if (SkipEndBlock(decoder, s)) continue;
    const Step step = DecodeBatch(decoder, s, total);
    if (step == Step::kReturn) return total;
    if (step == Step::kRestart) continue;
    break;
  }
  // An empty input finishes the decoder only when drain is 1; otherwise it stays running and waits
  // for more data.
  if (d.head.drain == 1u && ReadableBytes(d.head.inputRing) == 0u) d.head.playState = kDecoderFinished;
  return total;
}

uint32_t DecodeBlockStream(uint32_t decoder, uint32_t wanted) { return RunDecodePasses(decoder, wanted, &ProcessPass); }

std::span<const GuestFunctionDef> BlockStreamDecoderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ProcessBlockStreamDecoder),
      GUEST_FUNCTION(DecodeBlockStream),
  };
  return functions;
}

}  // namespace korvend::soundengine
