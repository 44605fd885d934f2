// A frame-coded stream as a sound file delivers it: whatever its bytes, the
// stream header record parser stays inside the input, and a frame stream
// decoder fed the bytes through its input ring (and drained as a voice
// drains its channel ring) ends or runs 64 calls without reading or writing
// outside its rings and its work buffer.

#include "fuzz_sound_engine.h"
#include "generated/default/guest_class.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/layer2/stream_header_record.h"
#include "soundengine/stream/byte_ring.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kInputCapacity = 65536;
constexpr uint32_t kHeapBytes = 0xC0000;
constexpr uint32_t kRecords = 0x100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kInputCapacity) return 0;
  fuzz::PrepareSoundEngine();
  const uint32_t input = fuzz::PlaceInput(data, size);
  const uint32_t records = fuzz::OutputBuffer(kHeapBytes + kRecords);
  const uint32_t record = records;
  const uint32_t header_size = records + sizeof(StreamHeaderRecord);
  const uint32_t span = header_size + 8;
  ParseStreamHeaderRecord(input, static_cast<uint32_t>(size), header_size, record);

  const uint32_t heap = CreateEngineHeapInBuffer(records + kRecords, static_cast<int32_t>(kHeapBytes));
  const uint32_t ring = CreateByteRing(heap, kInputCapacity, kInputCapacity / 4, 4);
  const uint32_t channel_ring = CreateByteRing(heap, 1024, 512, 4);
  const uint32_t decoder = CreateFrameStreamDecoder(heap);
  if (ring == 0u || channel_ring == 0u || decoder == 0u) std::abort();
  if (size != 0) {
    AcquireRingSpan(ring, kRingSideFree, static_cast<uint32_t>(size), span);
    const EngineSpan free = *GuestRecord<EngineSpan>(span);
    std::memcpy(GuestRecord<uint8_t>(free.position), data, size);
    CommitRingSpan(ring, kRingSideReadable, span);
  }
  FrameStreamDecoder& o = *GuestRecord<FrameStreamDecoder>(decoder);
  o.head.inputRing = ring;
  o.head.channelRings[0] = channel_ring;
  o.head.keepRunning = 1u;
  o.head.playState = kDecoderRunning;
  o.head.drain = 1;
  for (int call = 0; call < 64 && o.head.playState == kDecoderRunning; ++call) {
    CallVirtual<void>(decoder, kDecoderSlotNotify, 256u);
    AcquireRingSpan(channel_ring, kRingSideReadable, kRingAnyLength, span);
    if (GuestRecord<EngineSpan>(span)->length % 4u != 0u) std::abort();
    CommitRingSpan(channel_ring, kRingSideFree, span);
  }
  DestroyFrameStreamDecoder(decoder);
  return 0;
}
