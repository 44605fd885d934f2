/*
 * Holds the single mode record; a request is only noted here and served in a later task update, so
 * a newer one made before then replaces it.
 */
#include "game/app_modes/app_mode_record.h"

namespace korvend::app_modes {

GuestGlobal<AppModeRecord> gAppModeRecord{"AppModeRecord", PinnedAt{0x84781DF4}};

void RequestAppMode(GuestPtr<AppModeRecord> record, int32_t mode) {
  record->requested_mode = mode;
  record->waiting_byte = 0;
}

int32_t GetAppMode() { return gAppModeRecord->current_mode; }

uint32_t GetAppModeWaitingByte() { return gAppModeRecord->waiting_byte; }

uint32_t GetAppModeByte() { return gAppModeRecord->mode_byte; }

}  // namespace korvend::app_modes
