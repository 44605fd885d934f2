#pragma once
// The tagged task 'BRMV' that owns the stage reference points: created with
// the stage's tasks, it resets the point table on init and recomputes all
// 18 points from the game's point A on every update pass.

#include "game/tasks/task_record.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kBrmvTag = tasks::MakeTaskTag("BRMV");
inline constexpr int32_t kBrmvTaskGroup = 7;

// Creates 'BRMV' (replacing a living one) with the point table as its work
// area, which it does not own; its init runs on the next task pass. 1, or 0
// (logged) when the pool has no record.
uint32_t CreateBrmvTask(uint32_t options);
// Every point's params 0 and its twelve floats the zero constant.
void InitBrmvTask(uint32_t work);
// For groups 0..2, points 0..5: the entry of the player's status flag, the
// position moved to the previous one and the new position from point A.
void UpdateBrmvTask(uint32_t work);

}  // namespace korvend::figures
