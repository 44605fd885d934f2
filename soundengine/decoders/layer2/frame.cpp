/*
 * Finds the next frame in the bit stream and reads its side information into the decoder core,
 * leaving the reader at the first sample code. DecodeLayer2Frame runs the steps in stream order,
 * and the order is binding: the header gives the layout, the layout gives the width of each
 * allocation code, and the allocation decides which subbands have scale factors at all. One field
 * read at a wrong width would shift everything behind it. ReadLayer2FrameRates stands apart and
 * judges a frame from raw bytes without a reader.
 */
#include "soundengine/decoders/layer2/frame.h"

#include "generated/default/guest_class.h"
#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr int32_t kModeJointStereo = 1;
constexpr int32_t kModeSingleChannel = 3;
constexpr int32_t kLayerTwo = 2;
constexpr uint32_t kSyncBits = 0xFFFu;
constexpr int32_t kCheckWordBits = 16;
constexpr uint32_t kLayerTwoCode = 2;
// Layer II bit rates in kbit/s by bit-rate index: MPEG-1, then the half rates.
constexpr uint32_t kLayer2BitRates[2][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
// The lowest bit-rate index coded with the 30-subband table (96 kbit/s).
constexpr uint32_t kFirstThirtySubbandIndex = 6;
constexpr uint32_t kSampling48k = 1;
constexpr uint32_t kSamplingReserved = 3;

using ChannelRows = be_i32[kSubbandCount];

// The channels the side information is read for: the frame's, but never
// more than the core's arrays hold.
int32_t ChannelsRead(const Layer2FrameInfo& info) {
  return std::min<int32_t>(info.channels, static_cast<int32_t>(kLayer2Channels));
}

// Looks at the window and the reader's chunk as well as the source, because bytes already taken
// from the source no longer count there.
bool DataLeft(uint32_t reader) {
  const DecoderBitReader& r = *GuestRecord<DecoderBitReader>(reader);
  return CallVirtual<uint32_t>(r.source, kInterfaceSlotCount, 1u) != 0u || int32_t(r.avail) != 0 ||
         int32_t(r.chunk_left) != 0;
}

// The first class in a subband's row of the table holds the width of its allocation code.
// ComputeFrameLayout must have set the table address before this is called.
int32_t AllocationBits(const Layer2FrameInfo& info, int32_t subband) {
  return GuestRecord<Layer2QuantClass>(info.class_table)[subband * kClassesPerSubband].code_bits;
}

}  // namespace

// For the bytes FF FD 90 the layer code is 2, the id bit is 1, the bit-rate index is 9 and the
// sampling index is 0: 160 kbit/s, and decodable. Without a sync word or with another layer the
// defaults are returned, decodable being false.
Layer2FrameRates ReadLayer2FrameRates(const uint8_t* bytes) {
  Layer2FrameRates r;
  const bool synced = bytes[0] == 0xFF && (bytes[1] & 0xF0) == 0xF0;
  r.layer_two = synced && ((bytes[1] >> 1) & 3u) == kLayerTwoCode;
  if (!r.layer_two) return r;
  const uint32_t id = (bytes[1] >> 3) & 1u;
  const uint32_t bitrate_index = bytes[2] >> 4;
  const uint32_t sampling_index = (bytes[2] >> 2) & 3u;
  r.sample_rate = uint32_t((*kFrameSampleRateTable)[id * 4 + sampling_index]);
  // The id bit is 1 for MPEG-1, whose rates are in row 0, hence the reversed index.
  r.bit_rate = kLayer2BitRates[1 - id][bitrate_index];
  r.decodable = id == 1u && sampling_index != kSampling48k && sampling_index != kSamplingReserved &&
                bitrate_index >= kFirstThirtySubbandIndex && r.bit_rate != 0u;
  return r;
}

int32_t FindFrameSync(uint32_t reader) {
  // The consumed count starts at 0 on a byte boundary, so its remainder tells how far into a byte
  // the reader is: after 1003 bits it is 3, and 5 bits are skipped.
  const int32_t misaligned = int32_t(GuestRecord<DecoderBitReader>(reader)->consumed) % 8;
  if (misaligned != 0) ReadDecoderBits(reader, 8 - misaligned);
  uint32_t code = ReadDecoderBits(reader, 12);
  // The marker is the stream's last word: it is taken before the data's end.
  for (;;) {
    // The sync word is compared with the latest 12 bits, the end marker with the full 32. The
    // marker is therefore recognised after the first 12 bits and five more steps of 4, and none of
    // its partial values looks like a sync word on the way.
    if ((code & kSyncBits) == kSyncBits) return kFrameSyncFound;
    if (code == kStreamEndMarker) return kFrameEndMarker;
    if (!DataLeft(reader)) return kFrameNoData;
    // Moves on by half a byte; the oldest 4 bits drop out at the top once 32 have been gathered.
    code = code << 4 | ReadDecoderBits(reader, 4);
  }
}

// Reads the 20 bits that follow the sync word. The verdict comes after the last field, so a
// rejected header is consumed in full and the next search starts behind it.
int32_t ParseFrameHeader(uint32_t reader, uint32_t header) {
  Layer2FrameHeader& h = *GuestRecord<Layer2FrameHeader>(header);
  auto read = [reader](int32_t n) { return static_cast<int32_t>(ReadDecoderBits(reader, n)); };
  h.id = read(1);
  // The code counts backwards: 2 gives Layer II, 3 gives Layer I, and the reserved 0 gives 4.
  h.layer = 4 - read(2);
  // The bit is inverted in the stream: 0 means that a check word follows, stored here as 1.
  h.error_protection = 1 - read(1);
  h.bitrate_index = read(4);
  h.sampling_index = read(2);
  h.padding = read(1);
  h.private_bit = read(1);
  h.mode = read(2);
  h.mode_extension = read(2);
  h.rights_flag = read(1);
  h.source_flag = read(1);
  h.emphasis = read(2);
  // Only single-channel Layer II frames have a class table to decode with.
  const bool accepted = h.mode == kModeSingleChannel && h.mode_extension == 0 && h.layer == kLayerTwo;
  return accepted ? 0 : -1;
}

void ComputeFrameLayout(uint32_t header, uint32_t info) {
  const Layer2FrameHeader& h = *GuestRecord<Layer2FrameHeader>(header);
  Layer2FrameInfo& f = *GuestRecord<Layer2FrameInfo>(info);
  // Channels and sample rate from a stream header take precedence over those of the frame.
  if (f.stream_info == 0) f.channels = h.mode == kModeSingleChannel ? 1 : 2;
  if (h.layer == kLayerTwo) {
    f.subband_limit = static_cast<int32_t>(kLayer2Subbands);
    f.class_table = gLayer2Tables->class_table;
  } else {
    f.subband_limit = static_cast<int32_t>(kSubbandCount);
  }
  // The header's fields are read from 1- and 2-bit codes: the indices stay
  // inside both tables.
  const uint32_t bound_index = static_cast<uint32_t>(h.layer * 4 + h.mode_extension) % kJointStereoBoundTable->size();
  const uint32_t rate_index = static_cast<uint32_t>(h.id * 4 + h.sampling_index) % kFrameSampleRateTable->size();
  // Outside joint stereo the bound equals the subband limit, so ReadBitAllocation has no shared
  // subbands to read.
  f.joint_bound = h.mode == kModeJointStereo ? static_cast<int32_t>(uint32_t((*kJointStereoBoundTable)[bound_index]))
                                             : int32_t(f.subband_limit);
  if (f.stream_info == 0) f.sample_rate = static_cast<int32_t>(uint32_t((*kFrameSampleRateTable)[rate_index]));
}

void ReadBitAllocation(uint32_t reader, uint32_t info, uint32_t allocation) {
  const Layer2FrameInfo& f = *GuestRecord<Layer2FrameInfo>(info);
  ChannelRows* bits = reinterpret_cast<ChannelRows*>(GuestRecord<be_i32>(allocation));
  const int32_t channels = ChannelsRead(f);
  const int32_t limit = f.subband_limit;
  const int32_t bound = std::min<int32_t>(f.joint_bound, limit);
  // Below the bound each channel has its own code, interleaved by subband. From the bound up, one
  // code is read and stored for both channels.
  for (int32_t sb = 0; sb < bound; ++sb) {
    const int32_t width = AllocationBits(f, sb);
    for (int32_t ch = 0; ch < channels; ++ch) bits[ch][sb] = static_cast<int32_t>(ReadDecoderBits(reader, width));
  }
  for (int32_t sb = bound; sb < limit; ++sb) {
    const int32_t value = static_cast<int32_t>(ReadDecoderBits(reader, AllocationBits(f, sb)));
    bits[0][sb] = value;
    bits[1][sb] = value;
  }
  // Subbands above the limit are not in the stream. Zeroing them keeps values of an earlier frame
  // from being taken as allocated.
  for (int32_t sb = limit; sb < static_cast<int32_t>(kSubbandCount); ++sb)
    for (uint32_t ch = 0; ch < kLayer2Channels; ++ch) bits[ch][sb] = 0;
}

// Takes two passes because the stream holds the selection codes together, ahead of the first scale
// factor index. Relies on the allocation already read for this frame.
void ReadScaleFactors(uint32_t reader, uint32_t info, uint32_t allocation, uint32_t scfsi,
                      uint32_t scale_factor_index) {
  const Layer2FrameInfo& f = *GuestRecord<Layer2FrameInfo>(info);
  const ChannelRows* bits = reinterpret_cast<const ChannelRows*>(GuestRecord<be_i32>(allocation));
  ChannelRows* selection = reinterpret_cast<ChannelRows*>(GuestRecord<be_i32>(scfsi));
  using PartRows = be_i32[kFrameParts][kSubbandCount];
  PartRows* index = reinterpret_cast<PartRows*>(GuestRecord<be_i32>(scale_factor_index));
  const int32_t channels = ChannelsRead(f);
  const int32_t limit = f.subband_limit;
  // A subband without bits has no selection code in the stream; reading one would misplace what
  // follows.
  for (int32_t sb = 0; sb < limit; ++sb)
    if (bits[0][sb] != 0) selection[0][sb] = static_cast<int32_t>(ReadDecoderBits(reader, 2));
  for (int32_t sb = limit; sb < static_cast<int32_t>(kSubbandCount); ++sb)
    for (uint32_t ch = 0; ch < kLayer2Channels; ++ch) selection[ch][sb] = 0;
  auto read = [reader]() { return static_cast<int32_t>(ReadDecoderBits(reader, 6)); };
  for (int32_t sb = 0; sb < limit; ++sb) {
    for (int32_t ch = 0; ch < channels; ++ch) {
      be_i32 (&part)[kFrameParts][kSubbandCount] = index[ch];
      // Nothing is read for such a subband; its three parts get the unused mark in place of an
      // index.
      if (bits[ch][sb] == 0) {
        part[0][sb] = part[1][sb] = part[2][sb] = static_cast<int32_t>(kScaleFactorUnused);
        continue;
      }
      // The code tells which of the frame's three parts share an index: 0 reads three (18 bits), 1
      // shares the first between parts 0 and 1 (12 bits), 2 uses one for the whole frame (6 bits),
      // and 3 shares the second between parts 1 and 2 (12 bits).
      switch (int32_t(selection[ch][sb])) {
        case 0: part[0][sb] = read(); part[1][sb] = read(); part[2][sb] = read(); break;
        case 1: part[0][sb] = part[1][sb] = read(); part[2][sb] = read(); break;
        case 2: part[0][sb] = part[1][sb] = part[2][sb] = read(); break;
        default: part[0][sb] = read(); part[1][sb] = part[2][sb] = read(); break;
      }
    }
  }
  for (int32_t sb = limit; sb < static_cast<int32_t>(kSubbandCount); ++sb)
    for (uint32_t ch = 0; ch < kLayer2Channels; ++ch)
      index[ch][0][sb] = index[ch][1][sb] = index[ch][2][sb] = static_cast<int32_t>(kScaleFactorUnused);
}

int32_t DecodeLayer2Frame(uint32_t decoder) {
  Layer2Decoder& d = *GuestRecord<Layer2Decoder>(decoder);
  const uint32_t reader = d.reader;
  if (reader == 0u) return -1;
  const int32_t sync = FindFrameSync(reader);
  if (sync == kFrameNoData) return -1;
  if (sync != kFrameSyncFound) return 1;
  // A short read answers 0, which would look like real header fields, so the 20 bits must be in
  // the window before parsing starts.
  if (HasDecoderBits(reader, 20) == 0u) return -1;
  const uint32_t header = decoder + offsetof(Layer2Decoder, header);
  if (ParseFrameHeader(reader, header) != 0) return -1;
  // The check word lies between the header and the allocation, so its 16 bits have to be consumed
  // even though the value is not used.
  if (d.header.error_protection != 0) ReadDecoderBits(reader, kCheckWordBits);
  const uint32_t info = decoder + offsetof(Layer2Decoder, info);
  const uint32_t allocation = decoder + offsetof(Layer2Decoder, allocation);
  ComputeFrameLayout(header, info);
  ReadBitAllocation(reader, info, allocation);
  ReadScaleFactors(reader, info, allocation, decoder + offsetof(Layer2Decoder, scfsi),
                   decoder + offsetof(Layer2Decoder, scale_factor_index));
  // Set once the side information is complete. The early returns above leave both fields alone, so
  // a caller at the end of the previous frame still sees that frame as used up.
  d.frame_ready = 1;
  d.granule_index = 0;
  return 0;
}

}  // namespace korvend::soundengine
