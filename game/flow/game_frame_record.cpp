/*
 * Defines the frame record and its fixed-address pointer word; CurrentFrameRecord follows that
 * word instead of naming the record directly.
 */
#include "game/flow/game_frame_record.h"

namespace korvend::flow {

GuestGlobal<GameFrameRecord> gGameFrameRecord{"GameFrameRecord"};
core::ImageAddressTable<1> gGameFrameRecordPointer{"GameFrameRecordPointer", PinnedAt{0x82515370}, {&gGameFrameRecord}};

GameFrameRecord& CurrentFrameRecord() {
  return *GuestRecord<GameFrameRecord>((*gGameFrameRecordPointer)[0]);
}

}  // namespace korvend::flow
