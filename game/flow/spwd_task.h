#pragma once
// Task 'SPWD': waits a fixed time, then reports step 16 as done and ends
// itself in the same update.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kSpwdTag = 0x44575053;  // 'SPWD', first character in the low byte
inline constexpr int32_t kSpwdGroup = 6;
inline constexpr int32_t kSpwdReportedStep = 16;

struct SpwdWork {
  be_u32 reserved;
  be_i32 frames_left;
};
KORVEND_RECORD_SIZE(SpwdWork, 8);
KORVEND_FIELD_AT(SpwdWork, reserved, 0);
KORVEND_FIELD_AT(SpwdWork, frames_left, 4);

using SpwdWorkPtr = GuestPtr<SpwdWork>;

uint32_t CreateSpwdTask();

void SpwdTaskInit(SpwdWorkPtr work);
// A wait of 0 frames or less still lasts one update.
void SpwdTaskUpdate(SpwdWorkPtr work);
void SpwdTaskDraw(SpwdWorkPtr work);

}  // namespace korvend::flow
