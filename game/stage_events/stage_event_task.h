#pragma once
// Task 46, the stage event task: the scripted side of a stage (the intro,
// the ready signal, play with its branch prompt, the stage clear and
// interlude, the ending and the stage music). Its work area is the status
// record, attached when the task is made.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

inline constexpr uint32_t kStageEventTaskId = 46;
inline constexpr int32_t kStageEventTaskGroup = 5;

// 0x821F1BC8: the task (no work of its own, the record attached) with the
// caller's options; 1 when made, 0 (logged) when the pool refused it.
uint32_t CreateStageEventTask(uint32_t options);
void StageEventInit(GuestPtr<StageEventStatus> status);
void StageEventUpdate(GuestPtr<StageEventStatus> status);
void StageEventExit(GuestPtr<StageEventStatus> status);

}  // namespace korvend::stage_events
