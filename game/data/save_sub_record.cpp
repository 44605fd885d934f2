/*
 * Refuses a null record, then another version, and computes the checksum only when both tests have
 * passed.
 */
#include "game/data/save_sub_record.h"

#include "game/data/crc32.h"

namespace korvend::data {

bool VerifyImageSubRecord(GuestPtr<SaveSubRecord> record) {
  if (!record) return false;
  if (record->version != kSaveSubRecordVersion) return false;
  return record->crc == Crc32(record.address() + kSaveSubRecordCrcStart, kSaveSubRecordCrcLength);
}

}  // namespace korvend::data
