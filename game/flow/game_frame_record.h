#pragma once
// The game's frame record: the per-frame words of the game's start-up and
// frame update.
//
// Built only as far as the frame update uses it: the pacing word, the blank
// and frame counters, the frame time and the exit request. The record's other
// words (+28, +32, +52, +88 and +92) belong to modules that do not exist yet,
// and so does the pointer to the record that other modules read.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

namespace korvend::flow {

struct GameFrameRecord {
  be_i32 vblanks_per_frame;  // handed to WaitFrameSync; 1 after start-up
  be_u32 vblank_count;       // every blank the frame pacing counted
  be_u32 frame_count;
  be_u32 lap_stamp;          // ClockLap stamp of the frame time
  be_u32 accumulated_time;   // microseconds of all frames, summed per frame
  uint8_t reserved_20[36];
  uint8_t exit_request;      // 1: the game is to end; the frame update then installs its shutdown
  uint8_t reserved_57[39];
};
KORVEND_RECORD_SIZE(GameFrameRecord, 96);
KORVEND_FIELD_AT(GameFrameRecord, exit_request, 56);

extern GuestGlobal<GameFrameRecord> gGameFrameRecord;

}  // namespace korvend::flow
