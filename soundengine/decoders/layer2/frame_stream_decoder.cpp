/*
 * Carries one frame-coded stream from raw input to samples through a stage field, which lets each
 * process call resume where the last one stopped. ReadHeader peeks at the input ring and has
 * OpenFrameStreamDecoder connect that ring and the first channel ring to a new decoder instance;
 * StepInstance runs the instance, and DrainAfterEnd waits for both rings to empty. The object
 * holds the instance's work buffer and interface storage, so ResetFrameStreamDecoder has to come
 * before its memory is freed.
 */
#include "soundengine/decoders/layer2/frame_stream_decoder.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame.h"
#include "soundengine/decoders/layer2/layer2_texts.h"
#include "soundengine/decoders/layer2/tables.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/stream_interface.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kRingSlotAcquire = 2;
constexpr uint32_t kRingSlotGiveBack = 3;
constexpr uint32_t kRingSlotCommit = 4;
constexpr uint32_t kRingSlotCount = 5;
constexpr uint32_t kHeaderSpanMaximum = 0x7FFFFFFFu;
constexpr uint32_t kFramesPerStep = 96;
constexpr uint32_t kFrameRatesBytes = 4;

FrameStreamDecoder& Object(uint32_t decoder) { return *GuestRecord<FrameStreamDecoder>(decoder); }

// ProcessFrameStreamDecoder has no branch for the error stage, so later calls neither reread the
// header nor decode; playState stays as it is.
void Refuse(FrameStreamDecoder& o, const ImageConstant<EngineText>& text) {
  ReportEngineError(kReportError, text.address());
  o.stage = kFrameStageError;
}

// The stream header at the front of the input, read from a span that is
// given back whole; once it is accepted the instance is opened.
void ReadHeader(uint32_t decoder) {
  FrameStreamDecoder& o = Object(decoder);
  const uint32_t ring = o.head.inputRing;
  GuestStackScratch scratch(sizeof(EngineSpan) + 24);
  const uint32_t span = scratch.address();
  *GuestRecord<EngineSpan>(span) = EngineSpan{};
  CallVirtual<uint32_t>(ring, kRingSlotAcquire, kRingSideReadable, kHeaderSpanMaximum, span);
  const EngineSpan data = *GuestRecord<EngineSpan>(span);
  auto give_back = [&] { CallVirtual<uint32_t>(ring, kRingSlotGiveBack, kRingSideReadable, span); };
  const uint32_t words = span + sizeof(EngineSpan);  // version, flags, then the basics
  const int32_t version = ReadStreamVersion(data.position, data.length, words, words + 1);
  // A result of -1 leaves the stage at the header, so the next process call tries again from the
  // same first byte.
  if (version == -1) return give_back();
  if (version != 0 || GuestRecord<uint8_t>(words)[0] != kFrameStreamVersion) {
    give_back();
    return Refuse(o, kTextFrameDecoderWrongVersion);
  }
  const uint32_t offset = words + 2, coding = words + 4, bits = words + 5, block = words + 6, channels = words + 7;
  const uint32_t rate = words + 8, count = words + 12, per_block = words + 16;
  if (ReadStreamHeaderBasics(data.position, data.length, offset, coding, bits, block, channels, rate, count,
                             per_block) == -1)
    return give_back();
  const uint32_t frame_at = *GuestRecord<be_u16>(offset);
  // The rates take 4 bytes: with the frame at byte 40, the span must hold at least 44.
  const bool frame_here = data.length >= frame_at + kFrameRatesBytes;
  // The first frame decides the allocation table; it is waited for unless
  // the input has ended.
  if (!frame_here && o.head.drain != 1) return give_back();
  const Layer2FrameRates first =
      frame_here ? ReadLayer2FrameRates(GuestRecord<uint8_t>(data.position + frame_at)) : Layer2FrameRates{};
  // The span goes back only now, after the last read through data.position; the values used below
  // are already in the scratch.
  give_back();
  // The casts make values with the top bit set negative: a channel byte of 200 becomes -56 and is
  // refused as a bad header, while 2 gets the channel text.
  const int8_t channel_count = static_cast<int8_t>(*GuestRecord<uint8_t>(channels));
  const int32_t sample_rate = static_cast<int32_t>(uint32_t(*GuestRecord<be_u32>(rate)));
  const int32_t sample_count = static_cast<int32_t>(uint32_t(*GuestRecord<be_u32>(count)));
  if (channel_count < 0 || sample_rate <= 0 || sample_count < 0) return Refuse(o, kTextFrameDecoderBadHeader);
  if (channel_count >= 2) return Refuse(o, kTextFrameDecoderChannels);
  if (first.layer_two && !first.decodable) {
    DispatchEngineReport(kReportError, kTextFrameDecoderAllocationTable.address(), decoder, first.sample_rate,
                         first.bit_rate);
    o.stage = kFrameStageError;
    return;
  }
  o.head.totalFrames = static_cast<uint32_t>(sample_count);
  // The callback sees the new totalFrames, but decodedPosition, rate and channelCount are written
  // only after it returns.
  if (o.head.headerCallback != 0u)
    CallGuest<void>(o.head.headerCallback, uint32_t{o.head.callbackContext}, static_cast<uint32_t>(sample_count));
  o.head.decodedPosition = 0u;
  o.head.rate = static_cast<float>(sample_rate);
  o.head.channelCount = static_cast<uint32_t>(channel_count);
  o.stage = OpenFrameStreamDecoder(decoder) == 1u ? kFrameStageDecoding : kFrameStageError;
}

// Takes one step more than the whole granules in frames: 0 or 95 gives 1 step, 96 gives 2, 200
// gives 3. Steps times 96 is therefore always above frames, and a request for 0 still moves the
// instance on.
void StepInstance(FrameStreamDecoder& o, uint32_t frames) {
  const uint32_t steps = frames / kFramesPerStep + 1u;
  for (uint32_t i = 0; i < steps; ++i) StepLayer2DecoderHandle(o.handle);
  o.head.decodedPosition = static_cast<uint32_t>(GetDecoderPosition(o.handle));
  // A stream cut off before its end marker ends once the input has ended
  // and been read to its last byte.
  const bool cut_off = o.head.drain == 1 && IsLayer2InputExhausted(o.handle);
  if (GetDecoderHandleState(o.handle) == kDecoderEnded || cut_off) o.stage = kFrameStageEnded;
}

// While drain is not 1, more input may come, so nothing is discarded and the decoder cannot
// finish. Samples still queued in the channel ring hold it back too; a missing channel ring counts
// as empty.
void DrainAfterEnd(uint32_t decoder) {
  FrameStreamDecoder& o = Object(decoder);
  const uint32_t ring = o.head.inputRing;
  const bool ended = o.head.drain == 1;
  if (ended) {
    GuestStackScratch span(sizeof(EngineSpan));
    *GuestRecord<EngineSpan>(span.address()) = EngineSpan{};
    // Input left behind the end of the stream is thrown away by moving it to the free side. What
    // one acquire does not cover still counts in left below and is taken by a later call.
    CallVirtual<uint32_t>(ring, kRingSlotAcquire, kRingSideReadable, kRingAnyLength, span.address());
    CallVirtual<uint32_t>(ring, kRingSlotCommit, kRingSideFree, span.address());
  }
  const uint32_t left = CallVirtual<uint32_t>(ring, kRingSlotCount, kRingSideReadable);
  const uint32_t channel_ring = o.head.channelRings[0];
  const uint32_t queued =
      channel_ring == 0u ? 0u : CallVirtual<uint32_t>(channel_ring, kRingSlotCount, kRingSideReadable);
  // The instance has ended, at the sample count or at an end marker before
  // it: nothing more comes, so an early end finishes too.
  if (ended && left == 0u && queued == 0u) {
    ResetFrameStreamDecoder(decoder);
    o.head.playState = kDecoderFinished;
  }
}

}  // namespace

// The position in the list is the slot number, so the order is fixed; slot 0 is empty.
GuestClassTable<3> kFrameStreamDecoderTable{
    "kFrameStreamDecoderTable",
    {nullptr, GuestSlot<&ProcessFrameStreamDecoder>(), GuestSlot<&DeleteFrameStreamDecoder>()}};

uint32_t FrameStreamDecoderTable() { return kFrameStreamDecoderTable.address(); }

uint32_t GetFrameStreamDecoderSize() {
  return static_cast<uint32_t>(CalcEngineHeapSize(4)) + static_cast<uint32_t>(sizeof(FrameStreamDecoder));
}

uint32_t CreateFrameStreamDecoder(uint32_t allocator) {
  const uint32_t memory =
      AllocZeroedFromAllocator(sizeof(FrameStreamDecoder), allocator, kTagFrameStreamDecoder.address(), 4);
  if (memory == 0u) {
    ReportEngineError(kReportError, kTextFrameDecoderNoMemory.address());
    return 0;
  }
  const uint32_t decoder = ConstructFrameStreamDecoder(memory);
  AcquireLayer2Tables();
  return decoder;
}

uint32_t ConstructFrameStreamDecoder(uint32_t memory) {
  FrameStreamDecoder& o = Object(memory);
  // Clearing the record also sets stage to 0, which is kFrameStageHeader; the table address must
  // follow, or it would be wiped.
  o = FrameStreamDecoder{};
  o.head.table = kFrameStreamDecoderTable.address();
  return memory;
}

// The instance is stopped and destroyed before the interfaces it works through are cleared.
// Zeroing each field after use makes a second call do nothing. stage and playState are left to the
// caller.
void ResetFrameStreamDecoder(uint32_t decoder) {
  FrameStreamDecoder& o = Object(decoder);
  if (o.handle != 0u) {
    StopLayer2DecoderHandle(o.handle);
    DestroyLayer2DecoderHandle(o.handle);
    o.handle = 0u;
  }
  if (o.output_interface != 0u) ClearStreamInterface(o.output_interface);
  o.output_interface = 0u;
  if (o.input_interface != 0u) ClearStreamInterface(o.input_interface);
  o.input_interface = 0u;
}

uint32_t OpenFrameStreamDecoder(uint32_t decoder) {
  ResetFrameStreamDecoder(decoder);
  FrameStreamDecoder& o = Object(decoder);
  const uint32_t storage = decoder + offsetof(FrameStreamDecoder, interface_storage);
  o.input_interface = BuildStreamInterface(storage, kFrameDecoderInterfaceBytes);
  o.output_interface = BuildStreamInterface(storage + kFrameDecoderInterfaceBytes, kFrameDecoderInterfaceBytes);
  if (o.input_interface == 0u || o.output_interface == 0u) {
    ReportEngineError(kReportError, kTextFrameDecoderNoInterfaces.address());
    return 0;
  }
  SetStreamInterfaceTarget(o.input_interface, o.head.inputRing);
  SetStreamInterfaceTarget(o.output_interface, o.head.channelRings[0]);
  // The input interface is passed itself, the output as the address of the field that holds it, so
  // that field must be filled first. The work buffer lies inside this object, which therefore must
  // outlive the instance.
  o.handle = CreateLayer2DecoderHandle(o.input_interface, 1u, decoder + offsetof(FrameStreamDecoder, output_interface),
                                       decoder + offsetof(FrameStreamDecoder, work), kFrameDecoderWorkBytes);
  if (o.handle == 0u) {
    ReportEngineError(kReportError, kTextFrameDecoderNoInstance.address());
    return 0;
  }
  SetDecoderOutputBits(o.handle, kDecoderOutputBits);
  StartLayer2DecoderHandle(o.handle);
  return 1;
}

void ProcessFrameStreamDecoder(uint32_t decoder, uint32_t frames) {
  FrameStreamDecoder& o = Object(decoder);
  if (o.head.inputRing == 0u) return;
  if (o.head.keepRunning == 0u) o.head.playState = kDecoderIdle;
  if (o.head.playState == kDecoderRunning) {
    // Separate ifs, not else branches: a call that accepts the header also steps the instance and,
    // if that ends it, drains in the same call.
    if (o.stage == kFrameStageHeader) ReadHeader(decoder);
    if (o.stage == kFrameStageDecoding) StepInstance(o, frames);
    if (o.stage == kFrameStageEnded) DrainAfterEnd(decoder);
  }
  // Takes effect only if keepRunning was cleared during this call, for example by the header
  // callback; if it was 0 on entry, playState is already idle.
  if (o.head.playState == kDecoderFinished && o.head.keepRunning == 0u) o.head.playState = kDecoderIdle;
}

// Does not stop the instance or release the tables; DestroyFrameStreamDecoder does both first.
// When bit 0 of flags is set, the returned address points at freed memory.
uint32_t DeleteFrameStreamDecoder(uint32_t decoder, uint32_t flags) {
  Object(decoder).head.table = StreamDecoderBaseTable();
  if ((flags & 1u) != 0u) FreeTaggedBlock(decoder, sizeof(FrameStreamDecoder));
  return decoder;
}

// A null object took no use of the tables: nothing to release.
void DestroyFrameStreamDecoder(uint32_t decoder) {
  if (decoder == 0u) return;
  // The instance goes while the tables are still held, and the object's memory goes last.
  ResetFrameStreamDecoder(decoder);
  ReleaseLayer2Tables();
  DeleteFrameStreamDecoder(decoder, 1u);
}

std::span<const GuestFunctionDef> FrameStreamDecoderGuestFunctions() {
  static constexpr GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ProcessFrameStreamDecoder),
      GUEST_FUNCTION(DeleteFrameStreamDecoder),
  };
  return functions;
}

std::span<GuestGlobalBase* const> FrameStreamDecoderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kFrameStreamDecoderTable};
  return globals;
}

}  // namespace korvend::soundengine
