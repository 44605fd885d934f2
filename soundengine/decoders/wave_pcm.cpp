/*
 * Pulls the playback facts out of a WAVE header and turns interleaved 16-bit samples into one
 * float plane per channel. The decoder head is the shared state: ParseWaveHeader stores the
 * channel count there and ConvertPcm16ToFloat reads it back to size its frames, so the count must
 * be in place before the first conversion. Mono and stereo take their own loops, and larger
 * channel counts share one strided loop.
 */
#include "soundengine/decoders/wave_pcm.h"

#include "generated/default/guest_call.h"
#include "soundengine/mix/sample_words.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kChannelsAt = 22;
constexpr uint32_t kRateAt = 24;
constexpr uint32_t kBlockAlignAt = 32;
constexpr uint32_t kDataSizeAt = 40;

// Little-endian 16-bit samples and stereo frames, at any byte: read through
// a copy, which the compiler makes one load.
template <typename T>
T LoadUnaligned(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

// Each sample scaled by the factor of its sign.
struct PcmScale {
  // Zero takes the positive factor. The 16-bit range is lopsided, -32768 to 32767, so each side
  // can have its own.
  float negative, positive;
  float operator()(int32_t s) const { return static_cast<float>(s) * (s < 0 ? negative : positive); }
};

KORVEND_SAMPLE_CLONES void ConvertMono(const uint8_t* from, SampleWord* plane, uint32_t n, PcmScale scale) {
  ForEachSample(0, n, [&](size_t v) {
    StoreSample(plane, v, scale(static_cast<int16_t>(LoadUnaligned<uint16_t>(from + 2 * v))));
  });
}

// Both channels of stereo frames, one 32-bit word a frame (left in the low
// half).
KORVEND_SAMPLE_CLONES void ConvertStereo(const uint8_t* from, SampleWord* left, SampleWord* right, uint32_t n,
                                         PcmScale scale) {
  ForEachSample(0, n, [&](size_t v) {
    const auto frame = static_cast<int32_t>(LoadUnaligned<uint32_t>(from + 4 * v));
    // Shifting up unsigned and back down signed sign-extends the low half: the word 0xFFFF0001
    // gives left 1 and right -1.
    StoreSample(left, v, scale(static_cast<int32_t>(static_cast<uint32_t>(frame) << 16) >> 16));
    StoreSample(right, v, scale(frame >> 16));
  });
}

void ConvertChannels(const uint8_t* from, const be_u32* planes, uint32_t c, uint32_t n, PcmScale scale) {
  if (c == 1u) return ConvertMono(from, SampleWords(planes[0]), n, scale);
  if (c == 2u) return ConvertStereo(from, SampleWords(planes[0]), SampleWords(planes[1]), n, scale);
  for (uint32_t ch = 0; ch < c; ++ch) {
    be_f32* plane = GuestRecord<be_f32>(planes[ch]);
    // Channel ch starts 2 * ch bytes into the first frame and steps by whole frames: with six
    // channels, channel 2 reads at bytes 4, 16, 28.
    const uint8_t* sample = from + 2u * ch;
    for (uint32_t v = 0; v < n; ++v, sample += 2u * c) plane[v] = scale(static_cast<int16_t>(sample[0] | sample[1] << 8));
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
  // A trailing part frame is dropped: 1002 bytes at an align of 4 make 250 frames.
  const int32_t frames = align > 0 ? size / align : 0;
  d.totalFrames = static_cast<uint32_t>(frames);
  // Called last, so the decoder's fields are already set when it runs.
  if (d.headerCallback != 0u) {
    CallGuest<void>(d.headerCallback, uint32_t{d.callbackContext}, static_cast<uint32_t>(frames));
  }
  return 1;
}

uint32_t ConvertPcm16ToFloat(uint32_t decoder, uint32_t remaining, uint32_t source, uint32_t bytes,
                             uint32_t consumed, uint32_t planes, uint32_t capacity) {
  const uint32_t c = GuestRecord<StreamDecoderHead>(decoder)->channelCount;
  // No channels gives no frames instead of a division by zero. With two channels, 10 bytes hold 2
  // whole frames, so at most 8 bytes are reported as used.
  const uint32_t byInput = c != 0u ? bytes / (2u * c) : 0u;
  const uint32_t n = std::min({byInput, capacity, remaining});
  const float negative = *kPcmNegativeScale;
  const float positive = *kPcmPositiveScale;
  if (n != 0u) ConvertChannels(GuestRecord<uint8_t>(source), GuestRecord<be_u32>(planes), c, n, {negative, positive});
  *GuestRecord<be_u32>(consumed) = n * c * 2u;
  return n;
}

}  // namespace korvend::soundengine
