#pragma once
// The game's frame record: the run's counters and frame pacing, the words the
// save image and the start-up hand over, the exit request and the start-up
// arguments. One record for the whole run, cleared and filled by StartGame,
// reached by other modules through the pointer at 0x82515370, which the image
// load sets. The accessors are in game/render/frame_record_access.h.

#include "game/core/image_constants_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

namespace korvend::flow {

struct GameFrameRecord {
  be_u32 elapsed_time;      // microseconds of all frames: each frame adds its ClockLap
  be_u32 frame_count;       // +1 per UpdateGameFrame
  be_u32 vblank_count;      // every blank the frame pacing counted (CountFrameVblank)
  be_u32 lap_stamp;         // ClockLap stamp of the frame time
  uint8_t reserved_16[8];
  be_i32 save_status_byte;  // a status byte of the save image check
  be_i32 language_flag;     // 1 unless the console's language is code 2; selects word wrap
  be_i32 player_selector;   // -1 at start-up: the player module picks the current record
  be_i32 display_mode;
  uint8_t reserved_40[12];
  be_i32 hold_word;         // -1 makes the root task raise the exit request
  uint8_t exit_request;     // 1: the game is to end; the frame update then installs its shutdown
  uint8_t reserved_57[3];
  be_i32 frame_interval;    // blanks per frame, handed to WaitFrameSync; 1 after start-up
  uint8_t reserved_64[24];
  be_i32 forced_mode;       // first non-zero forced application-mode code since the last reset
  be_i32 forced_mode_aux;   // its companion value, cleared with it
  be_i32 argc;
  GuestPtr<GuestPtr<char>> argv;
};
KORVEND_RECORD_SIZE(GameFrameRecord, 104);
KORVEND_FIELD_AT(GameFrameRecord, elapsed_time, 0);
KORVEND_FIELD_AT(GameFrameRecord, frame_count, 4);
KORVEND_FIELD_AT(GameFrameRecord, vblank_count, 8);
KORVEND_FIELD_AT(GameFrameRecord, lap_stamp, 12);
KORVEND_FIELD_AT(GameFrameRecord, save_status_byte, 24);
KORVEND_FIELD_AT(GameFrameRecord, language_flag, 28);
KORVEND_FIELD_AT(GameFrameRecord, player_selector, 32);
KORVEND_FIELD_AT(GameFrameRecord, display_mode, 36);
KORVEND_FIELD_AT(GameFrameRecord, hold_word, 52);
KORVEND_FIELD_AT(GameFrameRecord, exit_request, 56);
KORVEND_FIELD_AT(GameFrameRecord, frame_interval, 60);
KORVEND_FIELD_AT(GameFrameRecord, forced_mode, 88);
KORVEND_FIELD_AT(GameFrameRecord, forced_mode_aux, 92);
KORVEND_FIELD_AT(GameFrameRecord, argc, 96);
KORVEND_FIELD_AT(GameFrameRecord, argv, 100);

extern GuestGlobal<GameFrameRecord> gGameFrameRecord;
// The one word other modules reach the record through (0x82515370).
extern core::ImageAddressTable<1> gGameFrameRecordPointer;

// The record behind the pointer.
GameFrameRecord& CurrentFrameRecord();

}  // namespace korvend::flow
