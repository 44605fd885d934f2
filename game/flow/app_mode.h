#pragma once
// The application-mode record of task 1, and the services of its module that
// other modules call.
//
// Built only as far as those callers need: the record holds the current mode
// (0 until the application-mode task exists and switches modes), and the
// module holds no load request yet, so its release has nothing to destroy.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

struct AppModeRecord {
  be_i32 current_mode;
  uint8_t reserved_4[20];
  uint8_t mode_byte;  // cleared by each mode's enter handler
  uint8_t reserved_25[19];
};
KORVEND_RECORD_SIZE(AppModeRecord, 44);
KORVEND_FIELD_AT(AppModeRecord, current_mode, 0);
KORVEND_FIELD_AT(AppModeRecord, mode_byte, 24);

extern GuestGlobal<AppModeRecord> gAppModeRecord;

int32_t GetAppMode();
uint32_t GetAppModeByte();
// Destroys the load request the module holds; part of the game's shutdown.
void ReleaseModuleLoadRequest();

}  // namespace korvend::flow
