#pragma once
// Task 'MMIE': the error message of application mode 10. It captures the
// error code and its status once, silences the game, dims the clear colour,
// counts frames and draws the heading and body that belong to the code.
// Mode 10's frame handler returns the game to mode 1 once the task is gone;
// the player dismisses the message with a confirm press, or Start on pad 0,
// after it has shown for kMmieDismissFrames.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::app_modes {

inline constexpr uint32_t kMmieTag = 0x45494D4D;  // 'MMIE'
inline constexpr int32_t kMmieGroup = 6;

struct MmieTaskWork {
  be_i32 error_code;  // the forced-mode request when the task started
  be_i32 status;      // the detail that picks the message, see MmieTaskInit
  be_i32 frames;      // updates since the task started
};
KORVEND_RECORD_SIZE(MmieTaskWork, 12);
KORVEND_FIELD_AT(MmieTaskWork, error_code, 0);
KORVEND_FIELD_AT(MmieTaskWork, status, 4);
KORVEND_FIELD_AT(MmieTaskWork, frames, 8);

using MmieWorkPtr = GuestPtr<MmieTaskWork>;

// Creates the task as a child of the current task; its init runs in the next
// pass. Returns SetTaskHandlers' result.
uint32_t CreateMmieTask();

// Status: the system status code for codes 1, 3, 4 and 8, the frame record's
// companion word for code 7, 0 for every other code.
void MmieTaskInit(MmieWorkPtr work);
void MmieTaskUpdate(MmieWorkPtr work);
void MmieTaskDraw(MmieWorkPtr work);

// The message (1..21) that the code and status select.
int32_t SelectMmieMessage(int32_t error_code, int32_t status);

}  // namespace korvend::app_modes
