#pragma once
// The 40-byte sub-record of the save image (at its +32): a checksum of its
// own, so a damaged sub-record is told apart from a damaged image.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

constexpr uint32_t kSaveSubRecordVersion = 1001;

struct SaveSubRecord {
  be_u32 crc;      // Crc32 of the 36 bytes from `version` on
  be_u32 version;  // kSaveSubRecordVersion
  uint8_t body[32];
};
KORVEND_RECORD_SIZE(SaveSubRecord, 40);
KORVEND_FIELD_AT(SaveSubRecord, crc, 0);
KORVEND_FIELD_AT(SaveSubRecord, version, 4);
KORVEND_FIELD_AT(SaveSubRecord, body, 8);

// The offset and length that the sub-record's checksum covers.
constexpr uint32_t kSaveSubRecordCrcStart = 4;
constexpr uint32_t kSaveSubRecordCrcLength = sizeof(SaveSubRecord) - kSaveSubRecordCrcStart;

// False for a null record, a version other than 1001 or a checksum that does
// not match.
bool VerifyImageSubRecord(GuestPtr<SaveSubRecord> record);

}  // namespace korvend::data
