#pragma once
// The live copy of the save image's 40-byte sub-record: the camera and
// effect settings that the save image carries. It starts from the image's
// defaults, takes over a loaded copy and is written back whenever the save
// image is finalised.

#include "game/data/save_sub_record.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::camera {

extern GuestGlobal<data::SaveSubRecord> gCurrentSaveSubRecord;  // 0x83C51DC4

// Byte +14 of a sub-record: a setting of three values, 0..2.
constexpr uint32_t kSubRecordThreeWayByte = 14;

// Version, the default settings and the checksum over them. Bytes the
// defaults do not cover stay as they were and are sealed as they are.
// Nothing for a null record.
void InitImageSubRecord(GuestPtr<data::SaveSubRecord> record);
// Takes `record` over as the live copy (a null record keeps the live one),
// forces the three-way byte into 0..2 and reseals the live copy, so that an
// out-of-range value from a save never reaches the game.
void LoadImageSubRecord(GuestPtr<data::SaveSubRecord> record);
// Clears the live record and gives it the defaults (at game start).
void ResetImageSubRecord();
// Copies the live record, checksum included, to `dest`; nothing for null.
void StoreImageSubRecord(GuestPtr<data::SaveSubRecord> dest);

}  // namespace korvend::camera
