#pragma once
// The decode method of the stream decoders: up to four passes of the
// decoder's own step, each asking for the frames still wanted, and the
// ring checks both decoders use.

#include <cstdint>

namespace korvend::soundengine {

using DecodePass = uint32_t (*)(uint32_t decoder, uint32_t wanted);

inline constexpr uint32_t kMostDecodePasses = 4;

// A decoder pass's guest scratch: the input span, one span and one plane
// address per channel ring, and a result word.
struct DecodeScratch {
  uint32_t input;
  uint32_t channels;
  uint32_t planes;
  uint32_t word;
};
inline constexpr uint32_t kDecodeSpanBytes = 8;
inline constexpr uint32_t kDecodeScratchBytes = kDecodeSpanBytes * 9u + 4u * 8u + 4u;
inline DecodeScratch CarveDecodeScratch(uint32_t base) {
  return {base, base + kDecodeSpanBytes, base + kDecodeSpanBytes * 9u, base + kDecodeSpanBytes * 9u + 4u * 8u};
}

// Nothing without an input ring; otherwise the frames of the last pass.
uint32_t RunDecodePasses(uint32_t decoder, uint32_t wanted, DecodePass pass);
// 1 when the decoder has a ring for each of its first `channels` channels
// and that count is 1 to 8.
bool DecoderHasRings(uint32_t decoder, int32_t channels);
// The bytes readable on the ring's side 1.
uint32_t ReadableBytes(uint32_t ring);
// Takes the writable span of each of the decoder's first `channels` rings
// into the scratch, their addresses into its planes. When one has no room,
// every span taken is given back and the answer is false. Otherwise
// *frames is the floats the smallest span holds, so a batch stays inside
// every span.
bool AcquireChannelSpans(uint32_t decoder, const DecodeScratch& s, uint32_t channels, uint32_t& frames);
// Commits `frames` floats of each span; the rest of each is given back.
void CommitChannelSpans(uint32_t decoder, const DecodeScratch& s, uint32_t channels, uint32_t frames);
// The length of the ring's readable span, which is given back untouched.
uint32_t PeekReadableSpan(uint32_t ring);
}  // namespace korvend::soundengine
