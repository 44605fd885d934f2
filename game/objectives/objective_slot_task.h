#pragma once
// Task 8, the objective slots of a stage: made at stage start (options 0 by
// the stage director, 2 by the game sequence's stage start), it runs every
// in-use slot once a pass and draws their markers.

#include "game/objectives/objective_slot_records.h"

#include <cstdint>

namespace korvend::objectives {

// 1 when the task was made (its init run at once), 0 (logged) when the pool
// refused it. A live task 8 is replaced.
uint32_t CreateObjectiveSlotTask(uint32_t options);  // 0x821C9110
void InitObjectiveSlotTask(uint32_t work);
// Per in-use slot: the owner, one pass, the status rebuild, and the release
// of a finished slot; then the countdown.
void UpdateObjectiveSlotTask(uint32_t work);
// Releases every slot in use and destroys all eight markers.
void ExitObjectiveSlotTask(uint32_t work);
// Nothing under game mask 3; otherwise each in-use slot's marker (hidden in
// app mode 4 and under option byte ten = 4) and then its draw handler.
void DrawObjectiveSlotTask(uint32_t work);

// Task 8's work area, 0 without the task.
uint32_t ObjectiveSlotTaskArea();

}  // namespace korvend::objectives
