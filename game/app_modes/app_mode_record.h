#pragma once
// Task 1's application-mode record, the mode table and the accessors other
// modules read the current mode through.
//
// Mode handlers. Every enter, frame, exit and draw handler is a registered
// guest function taking the record's address:
//     void EnterSomeMode(GuestPtr<AppModeRecord> record);
// and its result, if any, is ignored. An enter handler installs its mode's
// other handlers by storing their guest addresses in the record:
//     record->frame_handler = GuestAddressOf<&SomeModeFrame>();
//     record->exit_handler = GuestAddressOf<&SomeModeExit>();
// A slot a mode does not need stays 0 or holds tasks::NullTaskHandler. A
// handler asks for the next mode with RequestAppMode; the machine switches
// at the earliest in the next update.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::app_modes {

inline constexpr int32_t kNoMode = -1;
inline constexpr int32_t kModeCount = 17;
inline constexpr int32_t kBootMode = 0;
inline constexpr int32_t kPassToTitleMode = 1;
inline constexpr int32_t kStagePlaybackMode = 4;
inline constexpr int32_t kPackageWaitMode = 5;
inline constexpr int32_t kGameplayMode = 7;
inline constexpr int32_t kPassToModeOneMode = 8;
inline constexpr int32_t kBootTestMode = 9;
inline constexpr int32_t kErrorMessageMode = 10;
inline constexpr int32_t kStartScreenMode = 13;
inline constexpr int32_t kFrontEndTaskMode = 14;
inline constexpr int32_t kForwardModeB = 15;
inline constexpr int32_t kForwardModeA = 16;

// Values the boot and playback enter handlers give the mode timer.
inline constexpr int32_t kLongModeTimer = 1000;
inline constexpr int32_t kShortModeTimer = 1;

struct AppModeRecord {
  be_i32 current_mode;
  be_i32 requested_mode;  // kNoMode = no request
  be_i32 deferred_mode;   // kNoMode = none; becomes the request once the delay has run out
  be_i32 defer_delay;     // frames, counted down while positive
  be_i32 mode_timer;      // frames, counted down while positive
  uint8_t waiting_byte;   // 1 while the mode stands idle waiting for the player
  uint8_t playback_stage;
  uint8_t start_press_byte;
  uint8_t end_of_update_byte;
  uint8_t mode_byte;
  uint8_t reserved_25;
  uint8_t sign_out_byte;  // set by the sign-out listener, cleared on entering mode 13
  uint8_t reserved_27;
  be_u32 enter_handler;
  be_u32 frame_handler;
  be_u32 exit_handler;
  be_u32 draw_handler;
};
KORVEND_RECORD_SIZE(AppModeRecord, 44);
KORVEND_FIELD_AT(AppModeRecord, current_mode, 0);
KORVEND_FIELD_AT(AppModeRecord, requested_mode, 4);
KORVEND_FIELD_AT(AppModeRecord, deferred_mode, 8);
KORVEND_FIELD_AT(AppModeRecord, defer_delay, 12);
KORVEND_FIELD_AT(AppModeRecord, mode_timer, 16);
KORVEND_FIELD_AT(AppModeRecord, waiting_byte, 20);
KORVEND_FIELD_AT(AppModeRecord, playback_stage, 21);
KORVEND_FIELD_AT(AppModeRecord, start_press_byte, 22);
KORVEND_FIELD_AT(AppModeRecord, end_of_update_byte, 23);
KORVEND_FIELD_AT(AppModeRecord, mode_byte, 24);
KORVEND_FIELD_AT(AppModeRecord, sign_out_byte, 26);
KORVEND_FIELD_AT(AppModeRecord, enter_handler, 28);
KORVEND_FIELD_AT(AppModeRecord, frame_handler, 32);
KORVEND_FIELD_AT(AppModeRecord, exit_handler, 36);
KORVEND_FIELD_AT(AppModeRecord, draw_handler, 40);

extern GuestGlobal<AppModeRecord> gAppModeRecord;

// One entry per mode; only word 0, the enter handler, is read.
struct AppModeTableEntry {
  be_u32 enter_handler;
  be_u32 unused[3];
};
KORVEND_RECORD_SIZE(AppModeTableEntry, 16);
using AppModeTableArray = std::array<AppModeTableEntry, kModeCount>;
extern ImageConstant<AppModeTableArray> AppModeTable;

// Asks for `mode` from a handler: the request word and the waiting byte.
void RequestAppMode(GuestPtr<AppModeRecord> record, int32_t mode);

int32_t GetAppMode();
uint32_t GetAppModeWaitingByte();
uint32_t GetAppModeByte();

}  // namespace korvend::app_modes
