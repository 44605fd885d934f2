#pragma once
// The stream header of a frame-coded stream, checked and copied into a
// record: the fixed part (coding, block size, bits per sample, channels,
// rate, sample count, word 16, version, flags), the first loop entry and the
// first two channel entries. The header may lie at any byte address; every
// field is read byte by byte and no read leaves the header's S + 4 bytes.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kHeaderLoopEntryBytes = 20;
inline constexpr uint32_t kHeaderChannelEntryBytes = 12;
inline constexpr uint32_t kRecordChannelEntries = 2;

struct StreamHeaderRecord {
  uint8_t encoding;
  uint8_t block_size;
  uint8_t bits_per_sample;
  uint8_t channels;
  be_u32 sample_rate;
  be_u32 sample_count;
  be_u16 header_word16;
  be_i16 loop_count;
  uint8_t loop[kHeaderLoopEntryBytes];
  uint8_t channel_entries[kRecordChannelEntries][kHeaderChannelEntryBytes];
  uint8_t version;
  uint8_t flags;
  uint8_t pad[2];
};
KORVEND_FIELD_AT(StreamHeaderRecord, loop, 16);
KORVEND_FIELD_AT(StreamHeaderRecord, version, 60);
KORVEND_RECORD_SIZE(StreamHeaderRecord, 64);

// 0, -1 shorter than 4 bytes, -4 wrong signature, -2 header incomplete.
// size_out (optional, a u16) gets the header size S; record is optional.
int32_t ParseStreamHeaderRecord(uint32_t data, uint32_t length, uint32_t size_out, uint32_t record);
void CopyStreamHeaderFixedPart(const uint8_t* header, StreamHeaderRecord& record);
void CopyLoopEntry(const uint8_t* entry, uint8_t* to);
// The second word only when the first is above 0, each value only when its
// count is above 0.
void CopyChannelEntry(const uint8_t* entry, uint8_t* to);

}  // namespace korvend::soundengine
