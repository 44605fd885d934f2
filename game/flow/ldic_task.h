#pragma once
// Task 'LDIC': the looping loading icon, shown until the step handler kills
// it with KillLdicTask.

#include "game/ui/ui_icon.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr uint32_t kLdicTag = 0x4349444C;  // 'LDIC', first character in the low byte
inline constexpr int32_t kLdicGroup = 6;

struct LdicWork {
  ui::UiIcon icon;
  be_i32 frame_count;
};
KORVEND_RECORD_SIZE(LdicWork, 12);
KORVEND_FIELD_AT(LdicWork, icon, 0);
KORVEND_FIELD_AT(LdicWork, frame_count, 8);

using LdicWorkPtr = GuestPtr<LdicWork>;

uint32_t CreateLdicTask();
void KillLdicTask();

void LdicTaskInit(LdicWorkPtr work);
void LdicTaskUpdate(LdicWorkPtr work);
void LdicTaskExit(LdicWorkPtr work);
void LdicTaskDraw(LdicWorkPtr work);

}  // namespace korvend::flow
