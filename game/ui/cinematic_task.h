#pragma once
// The front-end task 'OPCR', the cinematic the front end plays before
// returning to the attract loop.
//
// Built only as far as the application modes need it: nothing is shown yet,
// so the task stands for a fixed number of frames and then ends itself.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

inline constexpr uint32_t kCinematicTaskTag = 0x5243504F;  // 'OPCR'
inline constexpr int32_t kCinematicTaskGroup = 6;
// Five seconds of frames.
inline constexpr int32_t kCinematicStandInFrames = 300;

struct CinematicWork {
  be_i32 frames_shown;
  uint8_t pad_4[20];
};
KORVEND_RECORD_SIZE(CinematicWork, 24);
KORVEND_FIELD_AT(CinematicWork, frames_shown, 0);

// Creates 'OPCR' (runs while paused, work zeroed) as a child of the current task.
void CreateOpcrTask();
// 'OPCR' exists, is not killed, and is in use or waits for its init.
uint32_t IsCinematicTaskAlive();

void CinematicTaskUpdate(GuestPtr<CinematicWork> work);

}  // namespace korvend::ui
