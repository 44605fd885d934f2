/*
 * Reads the big-endian header of an encoded stream from guest memory and stores the fields through
 * guest addresses. The separate readers answer 0, -1 for too little data or -2 for wrong content,
 * and they check lengths before using the unchecked byte helpers. ParseStreamHeader runs them in
 * turn over one StreamHeaderInfo: the basic fields must be good, while history, region and info
 * block are optional. Its result is the offset of the data, or 0 for a refused header.
 */
#include "soundengine/decoders/stream_header.h"

#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr int32_t kShort = -1;
constexpr int32_t kWrong = -2;
constexpr uint32_t kBasicsMinimum = 16;
// Enough for the version and flags bytes at 18 and 19, which the readers use right after
// CheckHeader.
constexpr uint32_t kHeaderMinimum = 20;
constexpr int16_t kLeastHeaderField = 16;
constexpr uint8_t kHistoryVersion = 4;
// Equal to kHistoryVersion but compared differently: history is read for version 4 and above, the
// shifted layout applies to version 4 exactly.
constexpr uint8_t kShiftedLayoutVersion = 4;
constexpr uint32_t kInfoBlockBytes = 32;

const uint8_t* At(uint32_t input) { return GuestRecord<uint8_t>(input); }
// No bounds check here or in U16 and U32; the caller must have tested the length first.
uint8_t Byte(uint32_t input, uint32_t at) { return At(input)[at]; }
uint16_t U16(uint32_t input, uint32_t at) { return static_cast<uint16_t>(Byte(input, at) << 8 | Byte(input, at + 1)); }
uint32_t U32(uint32_t input, uint32_t at) { return uint32_t{U16(input, at)} << 16 | U16(input, at + 2); }
// The header's size without its first four bytes. Being signed, a value of 0x8000 or more is
// negative and fails the minimum tests as too short.
int16_t HeaderField(uint32_t input) { return static_cast<int16_t>(U16(input, 2)); }

template <typename T>
void Put(uint32_t out, T value) {
  *GuestRecord<be<T>>(out) = value;
}

// The common checks of the header readers.
int32_t CheckHeader(uint32_t input, uint32_t length) {
  if (length < kHeaderMinimum) return kShort;
  if (U16(input, 0) != kStreamHeaderChunk) return kWrong;
  if (HeaderField(input) < kLeastHeaderField) return kShort;
  return 0;
}

// Channels, but at least 2.
uint32_t LayoutChannels(uint32_t input) { return std::max<uint32_t>(Byte(input, 7), 2u); }
bool IsShiftedLayout(uint32_t input) { return Byte(input, 18) == kShiftedLayoutVersion; }
// Where the region count lies: after the history pairs in version 4.
uint32_t RegionCountOffset(uint32_t input) {
  // With 6 channels in version 4 the history pairs fill bytes 24 to 47, the lead is at 48 and the
  // count at 50 = 34 + 4 * 4. One and two channels both give 34, as two pairs are the least the
  // layout holds.
  return IsShiftedLayout(input) ? 34u + 4u * (LayoutChannels(input) - 2u) : 22u;
}

// The input length and header field a reader needs: `shifted` for version 4
// (plus four bytes a channel past two), `standard` otherwise.
int32_t CheckReach(uint32_t input, uint32_t length, uint32_t shifted, uint32_t standard) {
  // For 6 channels and shifted = 60 the need is 76 bytes, and the header field must be at least 72
  // because it leaves out the first four bytes. LayoutChannels is never below 2, so the
  // subtraction cannot wrap.
  const uint32_t need = IsShiftedLayout(input) ? shifted + 4u * (LayoutChannels(input) - 2u) : standard;
  if (length < need || HeaderField(input) < static_cast<int32_t>(need - 4u)) return kShort;
  return 0;
}

}  // namespace

int32_t ReadStreamHeaderBasics(uint32_t input, uint32_t length, uint32_t data_offset, uint32_t coding_kind,
                               uint32_t bits_per_sample, uint32_t block_bytes, uint32_t channel_count,
                               uint32_t sample_rate, uint32_t sample_count, uint32_t samples_per_block) {
  // Both tests come before the first store, so a refused header leaves the outputs untouched.
  if (length < kBasicsMinimum) return kShort;
  if (U16(input, 0) != kStreamHeaderChunk) return kWrong;
  Put<uint16_t>(data_offset, static_cast<uint16_t>(U16(input, 2) + 4u));
  *GuestRecord<uint8_t>(coding_kind) = Byte(input, 4);
  *GuestRecord<uint8_t>(bits_per_sample) = Byte(input, 6);
  *GuestRecord<uint8_t>(block_bytes) = Byte(input, 5);
  *GuestRecord<uint8_t>(channel_count) = Byte(input, 7);
  Put<uint32_t>(sample_rate, U32(input, 8));
  Put<uint32_t>(sample_count, U32(input, 12));
  const int8_t bits = static_cast<int8_t>(Byte(input, 6));
  // Two bytes of each block do not count as samples. A block of 18 bytes at 4 bits gives (18 * 8 -
  // 16) / 4 = 32 samples; a width of 0 gives 0 instead of a division by zero.
  const int16_t coded = static_cast<int16_t>(static_cast<int8_t>(Byte(input, 5)) * 8 - 16);
  const int16_t per_block = bits != 0 ? static_cast<int16_t>(coded / bits) : int16_t{0};
  Put<uint32_t>(samples_per_block, static_cast<uint32_t>(int32_t{per_block}));
  return 0;
}

int32_t ReadStreamChannelHistory(uint32_t input, uint32_t length, uint32_t first, uint32_t second) {
  if (int32_t result = CheckHeader(input, length)) return result;
  be_i16* newest = GuestRecord<be_i16>(first);
  be_i16* older = GuestRecord<be_i16>(second);
  // Older versions carry no history, so the first two channels start from silence; entries past
  // those two are not written.
  if (Byte(input, 18) < kHistoryVersion) {
    newest[0] = newest[1] = older[0] = older[1] = 0;
    return 0;
  }
  // 28 + 4 = 32 bytes, the end of two history pairs. The test against the real channel count
  // follows below, on the length.
  if (HeaderField(input) < 28) return kShort;
  const uint32_t channels = LayoutChannels(input);
  // Must come before the loop, which writes one entry per channel to both output arrays. A mono
  // header still writes two entries.
  if (channels > kStreamMaxChannels) return kWrong;
  if (length < 24u + 4u * channels) return kShort;
  for (uint32_t k = 0; k < channels; ++k) {
    newest[k] = static_cast<int16_t>(U16(input, 24 + 4 * k));
    older[k] = static_cast<int16_t>(U16(input, 26 + 4 * k));
  }
  return 0;
}

int32_t ReadStreamRegion(uint32_t input, uint32_t length, uint32_t lead, uint32_t count, uint32_t kind,
                         uint32_t values) {
  // Cleared before the checks, so a header refused early reads as having no region.
  Put<uint16_t>(count, 0);
  if (int32_t result = CheckHeader(input, length)) return result;
  if (int32_t result = CheckReach(input, length, 60, 48)) return result;
  const uint32_t at = RegionCountOffset(input);
  Put<int32_t>(lead, static_cast<int16_t>(U16(input, at - 2)));
  const uint16_t regions = U16(input, at);
  Put<uint16_t>(count, regions);
  // Only a single region is supported. The lead and the count found have already been stored by
  // now, so a caller must go by the result and not by the count alone.
  if (regions != 1u) return kWrong;
  // A record is 20 bytes: two that are not read, the kind, then four 32-bit values.
  const uint32_t record = at + 2;
  Put<uint16_t>(kind, U16(input, record + 2));
  for (uint32_t i = 0; i < 4; ++i) Put<uint32_t>(values + 4 * i, U32(input, record + 4 + 4 * i));
  return 0;
}

int32_t ReadStreamInfoBlock(uint32_t input, uint32_t length, uint32_t word, uint32_t id, uint32_t first,
                            uint32_t rest) {
  Put<uint32_t>(word, 0);
  if (int32_t result = CheckHeader(input, length)) return result;
  if (int32_t result = CheckReach(input, length, 72, 60)) return result;
  const uint32_t at = RegionCountOffset(input);
  // Skips the count's two bytes and, if the count is not 0, one 20-byte record. In the standard
  // layout the count is at 22, so the block starts at 44 with a region and at 24 without.
  const uint32_t block = at + (U16(input, at) != 0u ? 22u : 2u);
  // CheckReach alone is not enough: it accepts 60 bytes in the standard layout, but a block at 44
  // ends at 76.
  if (length < block + kInfoBlockBytes) return kShort;
  if (std::memcmp(At(input) + block, kInfoBlockTag, sizeof(kInfoBlockTag)) != 0) return kWrong;
  Put<uint32_t>(word, U32(input, block + 4));
  // The id is copied as raw bytes, without any change of byte order.
  std::memcpy(GuestRecord<uint8_t>(id), At(input) + block + 8, 16);
  Put<uint16_t>(first, U16(input, block + 24));
  Put<uint16_t>(rest, U16(input, block + 28));
  Put<uint16_t>(rest + 2, U16(input, block + 30));
  return 0;
}

int32_t ReadStreamVersion(uint32_t input, uint32_t length, uint32_t version, uint32_t flags) {
  if (int32_t result = CheckHeader(input, length)) return result;
  *GuestRecord<uint8_t>(version) = Byte(input, 18);
  *GuestRecord<uint8_t>(flags) = Byte(input, 19);
  return 0;
}

int32_t ReadDataChunkLength(uint32_t input, uint32_t length, uint32_t chunk_length) {
  Put<uint32_t>(chunk_length, 0);
  if (length < kBasicsMinimum) return kShort;
  if (U16(input, 0) != kStreamDataChunk) return kWrong;
  // The size field leaves out the chunk's first four bytes, so 2,048 becomes 2,052. The sum is
  // kept as a signed 16-bit value and then sign-extended.
  const int16_t total = static_cast<int16_t>(U16(input, 2) + 4u);
  Put<uint32_t>(chunk_length, static_cast<uint32_t>(int32_t{total}));
  return 0;
}

uint16_t ParseStreamHeader(uint32_t input, uint32_t length, uint32_t info) {
  if (CheckHeader(input, length) != 0) return 0;
  StreamHeaderInfo& h = *GuestRecord<StreamHeaderInfo>(info);
  // Stored before the later checks, so info can be partly filled even when the result is 0.
  h.version = Byte(input, 18);
  h.flags = Byte(input, 19);
  GuestStackScratch offset_room(4);
  const uint32_t offset = offset_room.address();
  // The readers take guest addresses, so members are passed as info plus their offset and not as
  // host pointers.
  auto field = [info](size_t at) { return info + static_cast<uint32_t>(at); };
  if (ReadStreamHeaderBasics(input, length, offset, field(offsetof(StreamHeaderInfo, coding_kind)),
                             field(offsetof(StreamHeaderInfo, bits_per_sample)),
                             field(offsetof(StreamHeaderInfo, block_bytes)),
                             field(offsetof(StreamHeaderInfo, channel_count)),
                             field(offsetof(StreamHeaderInfo, sample_rate)),
                             field(offsetof(StreamHeaderInfo, sample_count)),
                             field(offsetof(StreamHeaderInfo, samples_per_block))) < 0) {
    return 0;
  }
  const uint16_t data_offset = *GuestRecord<be_u16>(offset);
  // The data may start at the end of the input but not past it.
  if (data_offset > length) return 0;
  // The history reader refuses this too, but its result is ignored below, so the whole header has
  // to be refused here.
  if (h.version >= kHistoryVersion && h.channel_count > kStreamMaxChannels) return 0;
  // The results of these three readers are dropped: a header without these parts is still valid.
  // Fields a reader did not reach keep what info held before the call, so the caller must set them
  // beforehand if it relies on them.
  ReadStreamChannelHistory(input, length, field(offsetof(StreamHeaderInfo, history_first)),
                           field(offsetof(StreamHeaderInfo, history_second)));
  ReadStreamRegion(input, length, field(offsetof(StreamHeaderInfo, region_lead)),
                   field(offsetof(StreamHeaderInfo, region_count)), field(offsetof(StreamHeaderInfo, region_kind)),
                   field(offsetof(StreamHeaderInfo, region_values)));
  GuestStackScratch word_room(4);
  // The block's leading word goes to scratch and is dropped. The last two addresses make the three
  // 16-bit values land next to each other in info_values.
  ReadStreamInfoBlock(input, length, word_room.address(), field(offsetof(StreamHeaderInfo, info_id)),
                      field(offsetof(StreamHeaderInfo, info_values)),
                      field(offsetof(StreamHeaderInfo, info_values) + 2));
  h.filter_frequency = U16(input, 16);
  return data_offset;
}

std::span<const GuestFunctionDef> StreamHeaderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ParseStreamHeader),  GUEST_FUNCTION(ReadStreamChannelHistory), GUEST_FUNCTION(ReadStreamRegion),
      GUEST_FUNCTION(ReadStreamInfoBlock), GUEST_FUNCTION(ReadStreamVersion),       GUEST_FUNCTION(ReadDataChunkLength),
  };
  return functions;
}

}  // namespace korvend::soundengine
