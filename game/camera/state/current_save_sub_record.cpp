/*
 * Keeps the live save sub-record and moves it to and from save images. Defaults or a loaded copy
 * go in, the three-way byte is clamped on load, and the checksum is recomputed after those
 * changes. Storing copies the record as it stands, so a body change made elsewhere goes out under
 * the old checksum.
 */
#include "game/camera/state/current_save_sub_record.h"

#include "game/data/crc32.h"
#include "game/camera/state/image_constants_sub_record.h"

#include <cstring>

namespace korvend::camera {

GuestGlobal<data::SaveSubRecord> gCurrentSaveSubRecord{"CurrentSaveSubRecord", PinnedAt{0x83C51DC4}};

namespace {

constexpr uint32_t kSubRecordBodyStart = 8;

void Seal(data::SaveSubRecord& record) {
  record.crc = data::Crc32(GuestPtrTo(&record).address() + data::kSaveSubRecordCrcStart,
                           data::kSaveSubRecordCrcLength);
}

}  // namespace

void InitImageSubRecord(GuestPtr<data::SaveSubRecord> record) {
  if (!record) return;
  data::SaveSubRecord& r = *record;
  r.version = data::kSaveSubRecordVersion;
  static_assert(sizeof(SubRecordWords) + sizeof(SubRecordTailBytes) == sizeof(r.body));
  std::memcpy(r.body, SubRecordDefaultWords.get(), sizeof(SubRecordWords));
  std::memcpy(r.body + sizeof(SubRecordWords), SubRecordDefaultTail.get(), sizeof(SubRecordTailBytes));
  Seal(r);
}

void LoadImageSubRecord(GuestPtr<data::SaveSubRecord> record) {
  data::SaveSubRecord& live = *gCurrentSaveSubRecord;
  // memmove allows `record` to be the live copy itself. With a null record the clamp and the
  // reseal below still run.
  if (record) std::memmove(&live, record.get(), sizeof(live));
  uint8_t& three_way = live.body[kSubRecordThreeWayByte - kSubRecordBodyStart];
  // Read as signed, 0x80..0xFF count as negative and become 0, while 3..127 become 2: 0xFF gives
  // 0, 5 gives 2.
  if (static_cast<int8_t>(three_way) < 0) {
    three_way = 0;
  } else if (three_way > 2) {
    three_way = 2;
  }
  Seal(live);
}

void ResetImageSubRecord() {
  // The clear comes first because the defaults leave bytes outside the version, body and checksum
  // untouched.
  std::memset(static_cast<void*>(gCurrentSaveSubRecord.get()), 0, sizeof(data::SaveSubRecord));
  InitImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get()));
}

void StoreImageSubRecord(GuestPtr<data::SaveSubRecord> dest) {
  if (!dest) return;
  std::memmove(dest.get(), gCurrentSaveSubRecord.get(), sizeof(data::SaveSubRecord));
}

}  // namespace korvend::camera
