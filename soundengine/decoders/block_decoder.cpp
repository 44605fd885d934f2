/*
 * Decodes blocks of four-bit codes into float samples, keeping what must survive between calls in
 * a StreamDecoderState. A new stream needs ClearDecoderState first, since it wipes everything, and
 * then the channel count, filter and channel histories in any order. DecodeStreamBlocks copies
 * that state into locals, runs DecodeBlock for each channel of each frame, and stores the
 * histories and the scramble value back, so that the next call continues where this one ended.
 */
#include "soundengine/decoders/block_decoder.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/decoder_constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {
namespace {

// The low 13 bits of a gain code carry the gain, while the scramble sequence runs over 15 bits.
constexpr uint32_t kGainMask = 0x1FFF;
constexpr uint32_t kScrambleMask = 0x7FFF;
constexpr uint32_t kEndMarkByte = 0x80;

StreamDecoderState& StateAt(uint32_t state) { return *GuestRecord<StreamDecoderState>(state); }

// What one block's decode needs, loaded once per call.
struct BlockTerms {
  std::array<float, 16> codes;
  float gain_unit, p1, p2, offset;
};

// 32 samples of one block into out (big-endian floats); h1 and h2 carry the
// channel's newest and older sample in and out.
void DecodeBlock(const BlockTerms& terms, float gain, const uint8_t* codes, be_f32* out, float& h1, float& h2) {
  float newest = h1;
  float older = h2;
#pragma GCC unroll 16
  // Each byte holds two codes, the upper four bits first: 0xA3 gives code 10, then code 3.
  for (uint32_t i = 0; i < 16; ++i) {
    const uint8_t pair = codes[i];
    float high = terms.codes[pair >> 4] * gain;
    high += older * terms.p2;
    high += newest * terms.p1;
    float low = terms.codes[pair & 15u] * gain;
    // At this point newest still holds the sample before high, so it serves as the older one and
    // takes p2.
    low += newest * terms.p2;
    low += high * terms.p1;
    out[2 * i] = high;
    out[2 * i + 1] = low;
    older = high;
    newest = low;
  }
  // The offset is added only to the history carried into the next block; the samples in out do not
  // contain it.
  h1 = newest + terms.offset;
  h2 = older + terms.offset;
}

}  // namespace

int32_t SaturateToInt32(float value) {
  // The range is tested before the cast because converting NaN or an out-of-range float to an
  // integer is undefined. As a float, 2147483647 rounds up to 2147483648, so the upper test
  // catches every value that does not fit.
  if (std::isnan(value) || value <= -2147483648.0f) return INT32_MIN;
  if (value >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(value);
}

void ClearDecoderState(uint32_t state) { std::memset(GuestRecord<uint8_t>(state), 0, sizeof(StreamDecoderState)); }

uint8_t SetDecoderChannelCount(uint32_t state, uint8_t count) {
  if (count > kDecoderMaxChannels) {
    ReportEngineErrorWithTwoValues(kReportError, kTextDecoderTooManyChannels.address(), count, state);
    // With 0 stored, a later DecodeStreamBlocks call for one or more channels is refused as a
    // mismatch.
    count = 0;
  }
  StateAt(state).channel_count = count;
  return count;
}

void SetDecoderChannelHistory(uint32_t state, uint32_t channel, int16_t newest, int16_t older) {
  if (channel >= kDecoderMaxChannels) {
    ReportEngineErrorWithTwoValues(kReportError, kTextDecoderNoSuchChannel.address(), channel, state);
    return;
  }
  StreamDecoderState& s = StateAt(state);
  // The history is kept both as given and scaled to float; decoding reads only the float pair.
  s.raw_history[channel][0] = newest;
  s.raw_history[channel][1] = older;
  s.history[channel][0] = static_cast<float>(newest) * float{*kHistoryScale};
  s.history[channel][1] = static_cast<float>(older) * float{*kHistoryScale};
}

void SetDecoderFilter(uint32_t state, uint16_t frequency, uint32_t rate) {
  const float root = static_cast<float>(std::sqrt(double{*kFilterBase}));
  // A rate of 0 makes the angle infinite or NaN and the cosine NaN. Both coefficients then
  // saturate to INT32_MIN, whose low 16 bits are 0, so the predictor adds nothing.
  const float angle = (static_cast<float>(frequency) * float{*kAngleFactor}) / static_cast<float>(rate);
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float u = root - float{*kFilterOne};
  const float v = root - c;
  const float s = v + u;
  // The product (v - u) * (v + u) is v * v - u * u, which makes m below a root of u * m * m - 2 *
  // v * m + u = 0.
  const float t = (v - u) * s;
  const float w = std::sqrt(t);
  const float m = (v - w) / u;
  const float n = m * m;
  StreamDecoderState& st = StateAt(state);
  // The value is saturated to 32 bits first, and the narrowing then keeps its low 16 bits.
  st.first_coefficient = static_cast<int16_t>(SaturateToInt32(float{*kFirstCoefficientScale} * m));
  st.second_coefficient = static_cast<int16_t>(SaturateToInt32(n * float{*kSecondCoefficientScale}));
}

uint32_t DecodeStreamBlocks(uint32_t state, uint32_t wanted, uint32_t input, uint32_t length, uint32_t consumed,
                            uint32_t channels, uint32_t outputs, uint32_t capacity) {
  StreamDecoderState& s = StateAt(state);
  if (channels > kDecoderMaxChannels) {
    ReportEngineErrorWithTwoValues(kReportError, kTextDecoderTooManyChannels.address(), channels, state);
    return 0;
  }
  if (s.channel_count != channels) {
    DispatchEngineReport(kReportError, kTextDecoderChannelMismatch.address(), channels, s.channel_count, state);
    return 0;
  }
  // Only whole frames count: 100 bytes of two channels hold 100 / 36 = 2. Zero channels give no
  // blocks and avoid a division by zero.
  const uint32_t by_input = channels != 0u ? length / (channels * kCodedBlockBytes) : 0u;
  // This rounds up, so 33 wanted samples decode two blocks and may return 64. The 64-bit sum
  // cannot wrap for a large wanted.
  const uint32_t by_wanted = static_cast<uint32_t>((uint64_t{wanted} + 31u) / kSamplesPerCodedBlock);
  const uint32_t blocks = std::min({by_input, capacity / kSamplesPerCodedBlock, by_wanted});

  BlockTerms terms;
  // The guest constants are converted once here, so the sample loop works on plain host floats.
  for (uint32_t i = 0; i < 16; ++i) terms.codes[i] = (*kCodeValues)[i];
  terms.gain_unit = *kGainUnit;
  terms.p1 = float{*kCoefficientUnit} * static_cast<float>(int16_t{s.first_coefficient});
  terms.p2 = float{*kCoefficientUnit} * static_cast<float>(int16_t{s.second_coefficient});
  terms.offset = *kHistoryOffset;
  uint32_t scramble = s.scramble_value;
  const uint32_t multiplier = s.scramble_multiplier;
  const uint32_t increment = s.scramble_increment;
  be_f32* out[kDecoderMaxChannels];
  float h1[kDecoderMaxChannels];
  float h2[kDecoderMaxChannels];
  for (uint32_t k = 0; k < channels; ++k) {
    out[k] = GuestRecord<be_f32>(GuestRecord<be_u32>(outputs)[k]);
    h1[k] = s.history[k][0];
    h2[k] = s.history[k][1];
  }
  const uint8_t* data = GuestRecord<uint8_t>(input);
  uint32_t frames = 0;
  for (; frames < blocks; ++frames) {
    bool ended = false;
    for (uint32_t k = 0; k < channels; ++k, data += kCodedBlockBytes) {
      // The mark is tested on the raw byte, before descrambling. The frame it appears in is not
      // counted, whichever channel carries it.
      if (data[0] >= kEndMarkByte) {
        ended = true;
        break;
      }
      const uint32_t code = uint32_t{data[0]} << 8 | data[1];
      // Adding 1 gives an index from 1 to 8192, so a zero code still has the smallest gain step.
      const uint32_t index = ((code ^ scramble) & kGainMask) + 1u;
      // The sequence advances once per block, across channels, so blocks must be visited in stream
      // order. With value 1, multiplier 5 and increment 3 the next value is 8; in a cleared state
      // it stays 0 and codes pass unchanged.
      scramble = (scramble * multiplier + increment) & kScrambleMask;
      DecodeBlock(terms, static_cast<float>(index) * terms.gain_unit, data + 2, out[k] + kSamplesPerCodedBlock * frames,
                  h1[k], h2[k]);
    }
    if (ended) break;
  }
  for (uint32_t k = 0; k < channels; ++k) {
    s.history[k][0] = h1[k];
    s.history[k][1] = h2[k];
  }
  s.scramble_value = static_cast<uint16_t>(scramble);
  *GuestRecord<be_u32>(consumed) = frames * channels * kCodedBlockBytes;
  // Three frames of two channels answer 96 samples and report 3 * 2 * 18 = 108 bytes consumed. A
  // frame with an end mark is in neither number, so the caller finds the mark at the start of the
  // remaining input.
  return frames * kSamplesPerCodedBlock;
}

std::span<const GuestFunctionDef> BlockDecoderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ClearDecoderState), GUEST_FUNCTION(SetDecoderChannelCount), GUEST_FUNCTION(SetDecoderChannelHistory),
      GUEST_FUNCTION(SetDecoderFilter),  GUEST_FUNCTION(DecodeStreamBlocks),
  };
  return functions;
}

}  // namespace korvend::soundengine
