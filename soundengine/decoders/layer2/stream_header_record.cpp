/*
 * Checks a big-endian stream header and copies its fields into a record. ParseStreamHeaderRecord
 * verifies the signature and length, then walks past the loop entries to the channel entries, with
 * remaining tracking how much of the header is left. Loop or channel parts that are absent or do
 * not fit are skipped with a result of 0, and their record fields keep what the caller had there.
 */
#include "soundengine/decoders/layer2/stream_header_record.h"

#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kFixedPartEnd = 22;
constexpr uint32_t kVersionWithHistory = 4;
constexpr uint32_t kVersionFourExtra = 12;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

}  // namespace

void CopyStreamHeaderFixedPart(const uint8_t* header, StreamHeaderRecord& record) {
  record.encoding = header[4];
  record.block_size = header[5];
  record.bits_per_sample = header[6];
  record.channels = header[7];
  record.sample_rate = U32(header + 8);
  record.sample_count = U32(header + 12);
  record.header_word16 = U16(header + 16);
  record.version = header[18];
  record.flags = header[19];
}

void CopyLoopEntry(const uint8_t* entry, uint8_t* to) { std::memcpy(to, entry, kHeaderLoopEntryBytes); }

// Bytes that are skipped keep their old content in the destination.
void CopyChannelEntry(const uint8_t* entry, uint8_t* to) {
  to[0] = entry[0];
  to[1] = entry[1];
  if (static_cast<int16_t>(U16(entry)) > 0) {
    to[2] = entry[2];
    to[3] = entry[3];
  }
  for (uint32_t pair = 0; pair < 4; ++pair) {
    const uint32_t at = 4 + 2 * pair;
    to[at] = entry[at];
    if (static_cast<int8_t>(entry[at]) > 0) to[at + 1] = entry[at + 1];
  }
}

int32_t ParseStreamHeaderRecord(uint32_t data, uint32_t length, uint32_t size_out, uint32_t record) {
  // Zeroed first, so a failure before the size is known leaves 0; a -2 result still delivers the
  // size read from the header.
  if (size_out != 0u) *GuestRecord<be_u16>(size_out) = 0;
  if (length < 4u) return -1;
  const uint8_t* header = GuestRecord<uint8_t>(data);
  if (header[0] != 0x80 || header[1] != 0x00) return -4;
  const uint32_t size = U16(header + 2);
  if (size_out != 0u) *GuestRecord<be_u16>(size_out) = static_cast<uint16_t>(size);
  // Without a record this is only a size query, so the length is not checked against the size.
  if (record == 0u) return 0;
  if (length < size + 4u || size < kFixedPartEnd) return -2;
  StreamHeaderRecord& r = *GuestRecord<StreamHeaderRecord>(record);
  CopyStreamHeaderFixedPart(header, r);
  const bool version_four = header[18] == kVersionWithHistory;
  const uint32_t loop_at = version_four ? 20 + kVersionFourExtra : 20;
  // Example: size 46, not version 4, leaves 24. With no loops that is two channel entries; with
  // one loop of 20 bytes, 4 remain, too few for a channel entry.
  int32_t remaining = static_cast<int32_t>(size) - static_cast<int32_t>(kFixedPartEnd) -
                      (version_four ? static_cast<int32_t>(kVersionFourExtra) : 0);
  if (remaining < 4) return 0;
  const int16_t declared = static_cast<int16_t>(U16(header + loop_at + 2));
  r.loop_count = declared;
  // A negative count would make the rest larger than the header: no loops.
  const int32_t loops = declared < 0 ? 0 : declared;
  // loop_count keeps the declared number even when the entries do not fit.
  if (static_cast<int32_t>(kHeaderLoopEntryBytes) * loops > remaining) return 0;
  uint32_t position = loop_at + 4;
  if (loops > 0) CopyLoopEntry(header + position, r.loop);
  position += kHeaderLoopEntryBytes * static_cast<uint32_t>(loops);
  remaining -= static_cast<int32_t>(kHeaderLoopEntryBytes) * loops;
  // Signed: a channel byte of 128 or more is negative, and the loop does not run.
  const int32_t channels = static_cast<int8_t>(r.channels);
  for (int32_t ch = 0; ch < channels && remaining >= static_cast<int32_t>(kHeaderChannelEntryBytes); ++ch) {
    // Entries beyond the record's two are passed over unread.
    if (ch < static_cast<int32_t>(kRecordChannelEntries)) CopyChannelEntry(header + position, r.channel_entries[ch]);
    position += kHeaderChannelEntryBytes;
    remaining -= static_cast<int32_t>(kHeaderChannelEntryBytes);
  }
  return 0;
}

}  // namespace korvend::soundengine
