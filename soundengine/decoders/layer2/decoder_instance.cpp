/*
 * Places a decoder handle, its bit reader, the decoder core and the synthesis state one after
 * another in memory supplied by the caller, and runs them as a small state machine. Creation only
 * lays the records out; starting resets them, connects the reader to the core and waits for the
 * stream header. Each step then does one piece of work: header and first frame together, or one
 * granule moved from the input to the first output. The handle keeps the counts that decide which
 * samples are dropped and when the stream ends.
 */
#include "soundengine/decoders/layer2/decoder_instance.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/frame.h"
#include "soundengine/decoders/layer2/granule.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"
#include "soundengine/decoders/layer2/layer2_texts.h"
#include "soundengine/decoders/layer2/stream_header_record.h"
#include "soundengine/decoders/layer2/synthesis.h"

#include <cstring>
#include <mutex>

namespace korvend::soundengine {
namespace {

// The scratch is one buffer for the process: one header is read at a time.
std::mutex gScratchLock;

// Works in 64 bits so that rounding up near the top of the 32-bit guest address range cannot wrap
// to a low address and pass the size checks.
uint64_t Align8(uint64_t address) { return (address + 7u) & ~uint64_t{7}; }

Layer2DecoderHandle& Handle(uint32_t handle) { return *GuestRecord<Layer2DecoderHandle>(handle); }
Layer2Decoder& Core(uint32_t decoder) { return *GuestRecord<Layer2Decoder>(decoder); }

void ClearReader(uint32_t reader) { *GuestRecord<DecoderBitReader>(reader) = DecoderBitReader{}; }

void ClearSideInformation(Layer2Decoder& d) {
  d.header = Layer2FrameHeader{};
  d.info = Layer2FrameInfo{};
  std::memset(d.allocation, 0, sizeof d.allocation);
  std::memset(d.scfsi, 0, sizeof d.scfsi);
  std::memset(d.scale_factor_index, 0, sizeof d.scale_factor_index);
}

}  // namespace

GuestGlobal<std::array<uint8_t, kStreamHeaderScratchBytes>> gStreamHeaderScratch{"StreamHeaderScratch"};

uint32_t InitLayer2Decoder(uint32_t area, uint32_t size) {
  const uint64_t state = Align8(uint64_t{area} + sizeof(Layer2Decoder));
  // The state's end is compared with the area's end before anything is written, so a failed call
  // leaves the area untouched.
  if (state + sizeof(SynthesisState) > uint64_t{area} + size) return 0;
  Layer2Decoder& d = Core(area);
  d = Layer2Decoder{};
  ResetSynthesisState(static_cast<uint32_t>(state));
  // Rounded up to a 32-byte boundary inside the core's own storage, so the buffer's offset depends
  // on where the core lies. Code should go through this address, not the storage's first byte.
  d.sample_buffer = (area + offsetof(Layer2Decoder, sample_storage) + 31u) & ~31u;
  d.synthesis = static_cast<uint32_t>(state);
  d.scale_factor_table = gLayer2Tables->scale_factors;
  d.output_bits = kDecoderOutputBits;
  return area;
}

// Clears what belongs to the stream but keeps the buffer, synthesis, scale factor table and reader
// addresses and the output width, so the core can be used again without another InitLayer2Decoder.
void ResetLayer2Decoder(uint32_t decoder) {
  Layer2Decoder& d = Core(decoder);
  ClearSideInformation(d);
  std::memset(GuestRecord<uint8_t>(d.sample_buffer), 0, kSampleBufferFloats * 4u);
  d.frame_ready = 0;
  d.granule_index = 0;
  if (d.synthesis != 0u) ResetSynthesisState(d.synthesis);
}

void ClearLayer2Decoder(uint32_t decoder) {
  Layer2Decoder& d = Core(decoder);
  // The synthesis state is reached through the core's own field, so it has to be cleared before
  // the core is.
  if (d.synthesis != 0u) {
    *GuestRecord<SynthesisState>(d.synthesis) = SynthesisState{};
    d.synthesis = 0u;
  }
  d = Layer2Decoder{};
}

// Every part starts on an 8-byte boundary. For an area at 0x1000 the 92-byte handle ends at
// 0x105C, the reader's area starts at 0x1060, and its 52 reserved bytes put the core at 0x1098.
// The answer is the aligned handle address, which may differ from the area's, or 0 when something
// does not fit.
uint32_t CreateLayer2DecoderHandle(uint32_t input, uint32_t output_count, uint32_t outputs, uint32_t area,
                                   uint32_t area_size) {
  const uint64_t handle = Align8(area);
  const uint64_t end = uint64_t{area} + area_size;
  const uint64_t reader_area = Align8(handle + sizeof(Layer2DecoderHandle));
  if (reader_area + kDecoderBitReaderReservation > end) return 0;
  Layer2DecoderHandle& h = Handle(static_cast<uint32_t>(handle));
  h = Layer2DecoderHandle{};
  const uint32_t reader = CreateDecoderBitReader(input, static_cast<uint32_t>(reader_area), kDecoderBitReaderReservation);
  h.reader = reader;
  if (reader == 0u) return 0;
  const uint64_t core = Align8(reader_area + kDecoderBitReaderReservation);
  if (Align8(core + sizeof(Layer2Decoder)) + sizeof(SynthesisState) > end) {
    ClearReader(reader);
    return 0;
  }
  const uint32_t decoder = InitLayer2Decoder(static_cast<uint32_t>(core), static_cast<uint32_t>(end - core));
  h.decoder = decoder;
  if (decoder == 0u) {
    ClearReader(reader);
    return 0;
  }
  h.input = input;
  // Two output addresses are kept at most; further ones are ignored. Granules are written to the
  // first.
  const uint32_t count = output_count < 2u ? output_count : 2u;
  h.output_count = static_cast<uint8_t>(count);
  for (uint32_t i = 0; i < count; ++i) h.outputs[i] = GuestRecord<be_u32>(outputs)[i];
  return static_cast<uint32_t>(handle);
}

void StartLayer2DecoderHandle(uint32_t handle) {
  Layer2DecoderHandle& h = Handle(handle);
  h.decoded_count = 0;
  h.delivered_count = 0;
  ResetDecoderBitReader(h.reader, h.input);
  ResetLayer2Decoder(h.decoder);
  // Creation leaves the core's reader at 0, and DecodeLayer2Frame answers -1 until it is set here.
  // It comes after the core's reset and before the state lets a step use it.
  Core(h.decoder).reader = h.reader;
  h.state = kDecoderWaitingForHeader;
}

// The handle's counts are left alone, so GetDecoderPosition still reports the last position until
// the next start.
void StopLayer2DecoderHandle(uint32_t handle) {
  ResetLayer2Decoder(Handle(handle).decoder);
  Handle(handle).state = kDecoderStopped;
}

// The reader and core are cleared first because their addresses are lost with the handle. No
// memory is released here; the area stays with the caller.
void DestroyLayer2DecoderHandle(uint32_t handle) {
  Layer2DecoderHandle& h = Handle(handle);
  if (h.reader != 0u) ClearReader(h.reader);
  h.reader = 0u;
  if (h.decoder != 0u) ClearLayer2Decoder(h.decoder);
  h = Layer2DecoderHandle{};
}

void SetDecoderOutputBits(uint32_t handle, uint32_t bits) {
  if (bits != kDecoderOutputBits) ReportEngineErrorWithValue(kReportError, kTextFrameDecoderOutputBits.address(), bits);
  Core(Handle(handle).decoder).output_bits = kDecoderOutputBits;
}

uint32_t GetDecoderHandleState(uint32_t handle) { return Handle(handle).state; }

// Counts samples committed to the output, so it stays at 0 while the decoder's delay is being
// dropped.
int32_t GetDecoderPosition(uint32_t handle) { return Handle(handle).delivered_count; }

void StepLayer2DecoderHandle(uint32_t handle) {
  Layer2DecoderHandle& h = Handle(handle);
  switch (h.state) {
    case kDecoderDecoding:
      ProduceDecodedGranule(handle);
      break;
    case kDecoderWaitingForHeader:
      if (CallVirtual<uint32_t>(h.input, kInterfaceSlotCount, 1u) < kHeaderInputBytes) break;
      // The stream header has to come first: once its values are stored, ComputeFrameLayout keeps
      // them and does not take channels and sample rate from the frame.
      ReadStreamHeaderThroughReader(h.decoder);
      DecodeLayer2Frame(h.decoder);
      h.state = kDecoderDecoding;
      break;
    default:
      break;
  }
}

bool IsLayer2InputExhausted(uint32_t handle) {
  const Layer2DecoderHandle& h = Handle(handle);
  if (h.state != kDecoderDecoding || Core(h.decoder).granule_index != static_cast<int32_t>(kGranulesPerFrame))
    return false;
  const DecoderBitReader& r = *GuestRecord<DecoderBitReader>(h.reader);
  // Unread bytes can sit in three places: the bit window, the chunk held by the reader and the
  // input itself. All three must be empty.
  return int32_t(r.avail) == 0 && int32_t(r.chunk_left) == 0 &&
         CallVirtual<uint32_t>(h.input, kInterfaceSlotCount, 1u) == 0u;
}

void ReadStreamHeaderThroughReader(uint32_t decoder) {
  // Held until the record is parsed, since another decoder reading its header would overwrite the
  // shared bytes.
  std::lock_guard lock(gScratchLock);
  Layer2Decoder& d = Core(decoder);
  const uint32_t reader = d.reader;
  uint8_t* scratch = gStreamHeaderScratch->data();
  for (uint32_t i = 0; i < 4; ++i) scratch[i] = static_cast<uint8_t>(ReadDecoderBits(reader, 8));
  if (scratch[0] == 0x80 && scratch[1] == 0x00) {
    // The size is stored high byte first and does not count these four bytes: 0x01 0x2C means 300
    // more bytes, 304 in total.
    const uint32_t size = uint32_t{scratch[2]} << 8 | scratch[3];
    // A header longer than the scratch is read to its end; its surplus is dropped.
    for (uint32_t i = 0; i < size; ++i) {
      const uint8_t byte = static_cast<uint8_t>(ReadDecoderBits(reader, 8));
      if (4u + i < kStreamHeaderScratchBytes) scratch[4 + i] = byte;
    }
  }
  GuestStackScratch words(sizeof(StreamHeaderRecord) + 4);
  StreamHeaderRecord& record = *GuestRecord<StreamHeaderRecord>(words.address());
  record = StreamHeaderRecord{};
  const uint32_t size_out = words.address() + sizeof(StreamHeaderRecord);
  // When parsing fails, the core keeps stream_info at its former value; after a reset that is 0,
  // and the frame header then supplies channels and sample rate.
  if (ParseStreamHeaderRecord(gStreamHeaderScratch.address(), kStreamHeaderScratchBytes, size_out,
                              words.address()) < 0)
    return;
  d.info.stream_info = 1;
  d.info.channels = record.channels;
  d.info.sample_rate = static_cast<int32_t>(uint32_t(record.sample_rate));
  d.info.sample_count = static_cast<int32_t>(uint32_t(record.sample_count));
}

void ProduceDecodedGranule(uint32_t handle) {
  Layer2DecoderHandle& h = Handle(handle);
  Layer2Decoder& d = Core(h.decoder);
  const uint32_t width = d.output_bits / 8u;
  const uint32_t output = h.outputs[0];
  const uint32_t free = CallVirtual<uint32_t>(output, kInterfaceSlotCount, 0u);
  const uint32_t room = width == 0u ? 0u : free / width;
  // At 32 bits a sample takes 4 bytes, so a granule needs 384 free bytes. Testing this before
  // parsing means a full output consumes no input.
  if (room < kGranuleSamples) return;
  if (d.granule_index == static_cast<int32_t>(kGranulesPerFrame)) {
    const int32_t r = DecodeLayer2Frame(h.decoder);
    // No usable frame yet: the granule index stays at the frame's end, so the next step searches
    // again.
    if (r == -1) return;
    if (r == 1) {
      h.state = kDecoderEnded;
      return;
    }
  }
  GuestStackScratch pairs(2 * sizeof(EngineSpan));
  EngineSpan* pair = GuestRecord<EngineSpan>(pairs.address());
  pair[0] = EngineSpan{};
  CallVirtual<uint32_t>(output, kInterfaceSlotAcquire, 0u, kGranuleSamples * width, pairs.address());
  const uint32_t pointer = pair[0].position;
  const uint32_t size = pair[0].length;
  // The span can be shorter than the free space reported. A granule is written in one piece, so
  // the span goes back whole and the step is retried later; a frame parsed just above is not
  // parsed again, as its granule index is now 0.
  if (size / width != kGranuleSamples) {
    CallVirtual<uint32_t>(output, kInterfaceSlotGiveBack, 0u, pairs.address());
    return;
  }
  const int32_t v = static_cast<int32_t>(DecodeLayer2Granule(h.decoder, pointer));
  // The test uses the count before this granule: with 96 samples each, the granules starting at 0
  // to 384 are dropped and the one starting at 480 is the first delivered.
  int32_t delivered = int32_t(h.decoded_count) >= kDecoderDelaySamples ? v : 0;
  // The limit is the stream header's sample count, or 0 when no frame has been parsed, which ends
  // the handle below.
  const int32_t limit = d.frame_ready != 0 ? int32_t(d.info.sample_count) : 0;
  if (int32_t(h.delivered_count) + delivered > limit) delivered = limit - int32_t(h.delivered_count);
  if (delivered < 0) delivered = 0;
  const uint32_t produced = static_cast<uint32_t>(delivered) * width;
  if (produced < size) pair[0].length = produced;
  // With a limit of 1000 and 960 samples delivered, 40 remain: 160 bytes are committed and the
  // other 224 of the 384 are given back. A dropped granule commits 0 bytes and returns the whole
  // span.
  pair[1] = EngineSpan{size - produced == 0u ? 0u : pointer + produced, size - produced};
  CallVirtual<uint32_t>(output, kInterfaceSlotCommit, 1u, pairs.address());
  CallVirtual<uint32_t>(output, kInterfaceSlotGiveBack, 0u, pairs.address() + sizeof(EngineSpan));
  // Counts the full granule, dropped or cut samples included, because the delay is measured in
  // decoded samples.
  h.decoded_count = int32_t(h.decoded_count) + v;
  h.delivered_count = int32_t(h.delivered_count) + delivered;
  if (int32_t(h.delivered_count) >= limit) h.state = kDecoderEnded;
}

std::span<GuestGlobalBase* const> Layer2DecoderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gStreamHeaderScratch};
  return globals;
}

}  // namespace korvend::soundengine
