#pragma once
// Task 'GSLD', the loader side of the loading screen: it counts the frames
// while the stage-load step keeps it, which kills it on leaving.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kGsldTag = 0x444C5347;  // 'GSLD', first character in the low byte
inline constexpr int32_t kGsldGroup = 6;

struct GsldWork {
  be_u32 reserved;
  be_i32 frame_count;
};
KORVEND_RECORD_SIZE(GsldWork, 8);
KORVEND_FIELD_AT(GsldWork, reserved, 0);
KORVEND_FIELD_AT(GsldWork, frame_count, 4);

void CreateGsldTask();
void GsldInit(GuestPtr<GsldWork> work);
void GsldUpdate(GuestPtr<GsldWork> work);
void KillGsldTask();

}  // namespace korvend::flow
