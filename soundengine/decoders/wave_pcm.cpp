#include "soundengine/decoders/wave_pcm.h"

#include "generated/default/guest_call.h"
#include "soundengine/mix/sample_words.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kChannelsAt = 22;
constexpr uint32_t kRateAt = 24;
constexpr uint32_t kBlockAlignAt = 32;
constexpr uint32_t kDataSizeAt = 40;

// Little-endian 16-bit samples, at any byte.
using PcmWord = uint16_t __attribute__((may_alias, aligned(1)));

// Channel ch of n interleaved frames of c channels (C when it is known), each
// sample scaled by the factor of its sign.
template <uint32_t C>
KORVEND_SAMPLE_CLONES void ConvertChannel(const PcmWord* from, SampleWord* plane, uint32_t ch, uint32_t c, uint32_t n,
                                          float negative, float positive) {
  const size_t stride = C != 0u ? C : c;
  auto convert = [&](int32_t s) { return static_cast<float>(s) * (s < 0 ? negative : positive); };
  size_t v = 0;
  for (; v + kSampleGroup <= n; v += kSampleGroup) {
    int32_t s[kSampleGroup];
    for (size_t j = 0; j < kSampleGroup; ++j) s[j] = static_cast<int16_t>(from[(v + j) * stride + ch]);
    KORVEND_SAMPLES_INDEPENDENT
    for (size_t j = 0; j < kSampleGroup; ++j) StoreSample(plane, v + j, convert(s[j]));
  }
  for (; v < n; ++v) StoreSample(plane, v, convert(static_cast<int16_t>(from[v * stride + ch])));
}

void ConvertChannels(const PcmWord* from, const be_u32* planes, uint32_t c, uint32_t n, float negative,
                     float positive) {
  for (uint32_t ch = 0; ch < c; ++ch) {
    SampleWord* plane = SampleWords(planes[ch]);
    if (c == 1u) ConvertChannel<1>(from, plane, ch, c, n, negative, positive);
    else if (c == 2u) ConvertChannel<2>(from, plane, ch, c, n, negative, positive);
    else ConvertChannel<0>(from, plane, ch, c, n, negative, positive);
  }
}

uint32_t Little32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

uint32_t ParseWaveHeader(uint32_t decoder, uint32_t data, uint32_t length) {
  if (length < kWaveHeaderBytes) return 0;
  const uint8_t* p = GuestRecord<uint8_t>(data);
  StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(decoder);
  d.rate = static_cast<float>(Little32(p + kRateAt));
  d.channelCount = static_cast<uint32_t>(int32_t{static_cast<int8_t>(p[kChannelsAt])});
  const int32_t size = static_cast<int32_t>(Little32(p + kDataSizeAt));
  const int32_t align = static_cast<int8_t>(p[kBlockAlignAt]);
  const int32_t frames = align > 0 ? size / align : 0;
  d.totalFrames = static_cast<uint32_t>(frames);
  if (d.headerCallback != 0u) {
    CallGuest<void>(d.headerCallback, uint32_t{d.callbackContext}, static_cast<uint32_t>(frames));
  }
  return 1;
}

uint32_t ConvertPcm16ToFloat(uint32_t decoder, uint32_t remaining, uint32_t source, uint32_t bytes,
                             uint32_t consumed, uint32_t planes, uint32_t capacity) {
  const uint32_t c = GuestRecord<StreamDecoderHead>(decoder)->channelCount;
  const uint32_t byInput = c != 0u ? bytes / (2u * c) : 0u;
  const uint32_t n = std::min({byInput, capacity, remaining});
  const float negative = *kPcmNegativeScale;
  const float positive = *kPcmPositiveScale;
  const PcmWord* from = GuestRecord<PcmWord>(source);
  const be_u32* to = GuestRecord<be_u32>(planes);
  if (n != 0u) ConvertChannels(from, to, c, n, negative, positive);
  *GuestRecord<be_u32>(consumed) = n * c * 2u;
  return n;
}

}  // namespace korvend::soundengine
