#pragma once
// The framed data block: a 16-byte big-endian header {format id 100, data
// version, CRC-32 of the payload, payload size} and the payload behind it.
// The save content file (a user's settings block) and the online attachment
// of a score share it; this module checks both and builds the attachment.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kContentFormatId = 100;
inline constexpr uint32_t kSaveContentVersion = 0x20090909;
inline constexpr uint32_t kAttachmentVersion = 0x20090306;
inline constexpr uint32_t kAttachmentHeap = 5;

struct ContentFileHeader {
  be_u32 format_id;     // kContentFormatId
  be_u32 data_version;  // kSaveContentVersion or kAttachmentVersion
  be_u32 payload_crc;   // ComputeSaveCrc32 of the payload
  be_u32 payload_size;
};
KORVEND_RECORD_SIZE(ContentFileHeader, 16);
KORVEND_FIELD_AT(ContentFileHeader, payload_crc, 8);
KORVEND_FIELD_AT(ContentFileHeader, payload_size, 12);

inline constexpr uint32_t kFramedHeaderSize = sizeof(ContentFileHeader);

// The save storage task's data callback: checks the `size` bytes at `data`
// against the task's expected data version and destination capacity (format
// id, version, CRC, capacity, the first failure deciding) and copies the
// payload to the task's destination, whose capacity then becomes the payload
// size. 1 when loaded; 0 (logged) with nothing copied. A block shorter than
// its header, or whose payload size reaches past the bytes given, is refused
// before its CRC is computed.
uint32_t ValidateAndLoadSaveImage(uint32_t data, uint32_t size);

// Format id, data version `expected_version` and the payload's CRC; 1 when
// all three hold. The header's payload size decides what the CRC covers.
uint32_t CheckAttachmentBlock(uint32_t block, uint32_t expected_version);

// Replaces the attachment of the online operation record at `record` by a
// framed block of the `size` bytes at `data` (heap 5). The payload's CRC, or
// 0 when nothing is attached: no data, size 0, or heap 5 exhausted (logged).
uint32_t SetAttachmentBlock(uint32_t record, uint32_t data, uint32_t size);

}  // namespace korvend::services
