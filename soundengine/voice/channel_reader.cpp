#include "soundengine/voice/channel_reader.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

void CopyFloats(const uint8_t* from, be_f32* plane, uint32_t n) { std::memcpy(plane, from, n * 4u); }

void ConvertInt16(const uint8_t* from, be_f32* plane, uint32_t n) {
  const be_i16* samples = reinterpret_cast<const be_i16*>(from);
  uint32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    for (uint32_t j = 0; j < 4; ++j) plane[k + j] = static_cast<float>(int16_t{samples[k + j]});
  }
  for (; k < n; ++k) plane[k] = static_cast<float>(int16_t{samples[k]});
}

}  // namespace

void ProcessChannelReader(uint32_t reader, uint32_t block) {
  ChannelReader& r = *GuestRecord<ChannelReader>(reader);
  CallGuest<void>(r.beforeRead, uint32_t{r.context}, block);
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  const uint32_t shift = r.format == kReaderFormatInt16 ? 1u : 2u;
  const uint32_t wanted = b.frames;
  const uint32_t count = std::min<uint32_t>(r.ringCount, kVoiceChannels);
  GuestStackScratch scratch(sizeof(EngineSpan));
  const uint32_t spanAddress = scratch.address();
  uint32_t delivered = 0;
  for (uint32_t j = 0; j < count; ++j) {
    const uint32_t ring = r.rings[j];
    CallVirtualSlotTwoExclusive(ring, spanAddress);
    const EngineSpan span = *GuestRecord<EngineSpan>(spanAddress);
    // Without a plane the channel's bytes are consumed and nothing written.
    const bool plane = j < kRenderSlotCount && j < b.capacity;
    if (span.length == 0u) {
      SplitRingSpanBackward(ring, spanAddress, 0);
      if (plane) b.active[j] = 0;
      continue;
    }
    const uint32_t n = std::min<uint32_t>(wanted, span.length >> shift);
    if (plane) {
      be_f32* to = GuestRecord<be_f32>(b.planes[j]);
      const uint8_t* from = GuestRecord<uint8_t>(span.position);
      if (r.format == kReaderFormatFloat) CopyFloats(from, to, n);
      if (r.format == kReaderFormatInt16) ConvertInt16(from, to, n);
      if (n < wanted) std::fill(to + n, to + wanted, be_f32{kFloatZero});
      if (n >= 1u) b.active[j] = 1;
    }
    SplitRingSpanBackward(ring, spanAddress, n << shift);
    delivered = n;
  }
  r.framesDelivered = r.framesDelivered + delivered;
  b.channels = r.ringCount;
  CallGuest<void>(r.afterRead, uint32_t{r.context}, block);
}

}  // namespace korvend::soundengine
