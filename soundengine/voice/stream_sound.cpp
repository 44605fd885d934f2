/*
 * Connects a byte source to a stream voice through an input ring. Init creates the ring, then the
 * voice that reads it, and registers the feed as the voice's callback with the sound as context.
 * Each callback moves bytes from source to ring, and once the source is marked ended and has run
 * empty, the voice and its decoder are told. The size functions budget for the same rings and
 * decoders and have to follow the creation code.
 */
#include "soundengine/voice/stream_sound.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kBlockInputBytes = 136;
constexpr uint32_t kFrameInputBytes = 512;
constexpr uint32_t kPcmInputBytes = 300;
constexpr uint32_t kBlockDecoderBudget = 312;
constexpr uint32_t kPcmDecoderBudget = 84;
constexpr uint32_t kStreamSoundHeapBlocks = 8;
constexpr uint32_t kStreamSoundHeapBlockBudget = 323;
constexpr uint32_t kStreamSoundBytes = 20;

StreamSound& Sound(uint32_t sound) { return *GuestRecord<StreamSound>(sound); }
uint32_t HeapCost() { return static_cast<uint32_t>(CalcEngineHeapSize(4)); }

}  // namespace

uint32_t StreamInputRingBytes(uint32_t channels, uint32_t mode) {
  switch (mode) {
    case kStreamModeBlock: return channels * kBlockInputBytes;
    case kStreamModeFrame: return channels * kFrameInputBytes;
    case kStreamModePcm: return channels * kPcmInputBytes;
    default: return 0;
  }
}

uint32_t InitStreamSound(uint32_t sound, uint32_t record) {
  const StreamSoundRecord& r = *GuestRecord<StreamSoundRecord>(record);
  StreamSound& s = Sound(sound);
  bool made = true;
  // A mode above 2 gets no source and no ring here but still goes on to create the voice.
  if (r.mode <= kStreamModePcm) {
    s.source = uint32_t{r.source};
    const uint32_t bytes = StreamInputRingBytes(r.channels, r.mode);
    // No channels, no input: a ring of 0 bytes would have nowhere to put a feed.
    if (bytes == 0u) {
      DispatchEngineReport(kReportError, kTextStreamSoundNoChannels.address(), sound, r.channels, r.mode);
    } else {
      s.inputRing = CreateByteRing(r.allocator, bytes, kStreamInputMirror, kStreamRingAlignment);
    }
    // The test reads the field, not the creation result, so inputRing must be 0 on entry for the
    // 0-byte case to fail.
    made = s.inputRing != 0u;
  }
  if (made) {
    GuestStackScratch argsRoom(sizeof(StreamVoiceArgs));
    StreamVoiceArgs& a = *GuestRecord<StreamVoiceArgs>(argsRoom.address());
    a.engine = uint32_t{r.engine};
    a.owner = uint32_t{r.owner};
    a.workAllocator = uint32_t{r.allocator};
    a.name = kNameStreamVoice.address();
    a.channels = uint32_t{r.channels};
    a.sourceRate = float{r.rate};
    a.inputRing = uint32_t{s.inputRing};
    a.slotWord = uint32_t{r.slotWord};
    a.playingWord = uint32_t{r.playingWord};
    a.mode = uint32_t{r.mode};
    a.words[0] = uint32_t{r.words[0]};
    a.words[1] = uint32_t{r.words[1]};
    s.voice = CreateStreamVoice(argsRoom.address());
    made = s.voice != 0u;
  }
  if (!made) {
    // Release goes through the sound's own slot, so a replaced release runs as well. It must cope
    // with a half-built sound, where the ring may exist without a voice.
    CallVirtual<void>(sound, kStreamSoundSlotRelease);
    return 0;
  }
  // Without a ring the feed would have nowhere to write, so no callback is set.
  if (s.inputRing != 0u) SetVoiceUserCallback(s.voice, GuestAddressOf<&FeedVoiceThunk>(), sound);
  return 1;
}

void ReleaseStreamSound(uint32_t sound) {
  StreamSound& s = Sound(sound);
  // Clearing the handle makes a second release harmless: it finds voice 0 and destroys nothing.
  if (s.voice != 0u) {
    DestroyStreamVoice(s.voice);
    s.voice = 0;
  }
  s.inputRing = 0;
}

void CopyBytes(uint32_t /*sound*/, uint32_t destination, uint32_t source, uint32_t n) {
  std::memmove(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(source), n);
}

// The voice's capacity and frame count are ignored; the amount fed depends on the bytes readable
// in the source and the room in the ring.
void FeedVoiceThunk(uint32_t sound, uint32_t /*capacity*/, uint32_t /*frames*/) { FeedVoiceFromInput(sound); }

void FeedVoiceFromInput(uint32_t sound) {
  const StreamSound& s = Sound(sound);
  GuestStackScratch spans(2 * sizeof(EngineSpan));
  const uint32_t readable = spans.address();
  const uint32_t writable = readable + sizeof(EngineSpan);
  // The slots found hold for later calls while only host code has run.
  SpanSlots fromSlots = SpanSlots::kGuest;
  SpanSlots toSlots = SpanSlots::kGuest;
  bool host = false;
  // A pass moves one contiguous piece, limited by the shorter span. With 100 and then 60 bytes
  // readable and 120 free in one piece, the first pass moves 100 and the second 20.
  for (uint32_t pass = 0; pass < kFeedPasses; ++pass) {
    if (!host) fromSlots = SpanSlotsOf(s.source);
    AcquireSpanWith(fromSlots, s.source, kRingSideReadable, readable);
    if (!host) toSlots = SpanSlotsOf(s.inputRing);
    AcquireSpanWith(toSlots, s.inputRing, kRingSideFree, writable);
    host = fromSlots != SpanSlots::kGuest && toSlots != SpanSlots::kGuest;
    const EngineSpan from = *GuestRecord<EngineSpan>(readable);
    const EngineSpan to = *GuestRecord<EngineSpan>(writable);
    const uint32_t n = std::min<uint32_t>(from.length, to.length);
    if (n != 0u) {
      // The call stands left of the && so that the copy runs even when host is already false. A
      // copy by guest code clears host, and the slots are looked up again before their next use.
      host = CallOwnOrGuest<&CopyBytes>(GuestVirtualSlot(sound, kStreamSoundSlotCopy), sound, uint32_t{to.position},
                                        uint32_t{from.position}, n) &&
             host;
    }
    if (!host) toSlots = SpanSlotsOf(s.inputRing);
    // The bytes are made readable in the ring only after the copy has written them, and the
    // source's space is freed last. Both splits also run for n = 0, so each acquired span is
    // followed by its split.
    SplitSpanWith(toSlots, s.inputRing, writable, n, kRingSideReadable);
    if (!host) fromSlots = SpanSlotsOf(s.source);
    SplitSpanWith(fromSlots, s.source, readable, n, kRingSideFree);
  }
  // Checked after the passes, so the last bytes have had their chance to move. If the ring was too
  // full to take them all, the source is not empty and the end waits for a later callback.
  if (s.inputEnded == 1u && JumpInterfaceSlotFive(s.source, kRingSideReadable, 0, 0, 0, 0, 0, 0) == 0u) {
    MarkVoiceInputEnded(s.voice);
  }
}

void SetVoiceUserCallback(uint32_t voice, uint32_t function, uint32_t context) {
  StreamVoice& v = *GuestRecord<StreamVoice>(voice);
  v.dataCallback = function;
  v.dataCallbackContext = context;
}

void MarkVoiceInputEnded(uint32_t voice) {
  StreamVoice& v = *GuestRecord<StreamVoice>(voice);
  v.inputEnded = 1;
  // The decoder keeps its own drain flag, so both are set; without a decoder only the voice's flag
  // records the end.
  if (v.decoder != 0u) GuestRecord<StreamDecoderHead>(v.decoder)->drain = 1;
}

uint32_t GetStreamInputSize(uint32_t channels, uint32_t mode) {
  // Size, mirror and alignment must match those InitStreamSound passes to CreateByteRing, or the
  // budget no longer fits the ring.
  return GetByteRingSize(StreamInputRingBytes(channels, mode), kStreamInputMirror, kStreamRingAlignment) +
         GetVoiceDecoderSize(channels, mode);
}

uint32_t GetVoiceDecoderSize(uint32_t channels, uint32_t mode) {
  const uint32_t rings = channels * GetByteRingSize(kChannelRingBytes, kChannelRingMirror, kStreamRingAlignment);
  switch (mode) {
    case kStreamModeBlock: return rings + HeapCost() + kBlockDecoderBudget;
    // No heap cost is added here because GetFrameStreamDecoderSize already includes it.
    case kStreamModeFrame: return rings + GetFrameStreamDecoderSize();
    case kStreamModePcm: return rings + HeapCost() + kPcmDecoderBudget;
    default:
      ReportEngineErrorWithValue(kReportError, kTextStreamInputUnknownMode.address(), mode);
      return 0;
  }
}

// With a heap cost of h this is 8h + 2584 bytes, and the work size below comes to 9h + 2604.
uint32_t GetStreamSoundHeapSize() { return (HeapCost() + kStreamSoundHeapBlockBudget) * kStreamSoundHeapBlocks; }

uint32_t GetStreamSoundWorkSize() { return HeapCost() + GetStreamSoundHeapSize() + kStreamSoundBytes; }

std::span<const GuestFunctionDef> StreamSoundGuestFunctions() {
  // The table is static because the returned span only points at it and must stay valid after the
  // call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(InitStreamSound),      GUEST_FUNCTION(ReleaseStreamSound),
      GUEST_FUNCTION(CopyBytes),            GUEST_FUNCTION(FeedVoiceThunk),
      GUEST_FUNCTION(FeedVoiceFromInput),   GUEST_FUNCTION(SetVoiceUserCallback),
      GUEST_FUNCTION(MarkVoiceInputEnded),  GUEST_FUNCTION(GetStreamInputSize),
      GUEST_FUNCTION(GetVoiceDecoderSize),  GUEST_FUNCTION(GetStreamSoundHeapSize),
      GUEST_FUNCTION(GetStreamSoundWorkSize),
  };
  return functions;
}

}  // namespace korvend::soundengine
