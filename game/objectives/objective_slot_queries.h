#pragma once
// What the handler families and other subsystems ask of task 8's slots.
// Every accessor tolerates an absent task 8 (0, or -1 for a slot index).

#include "game/objectives/objective_slot_records.h"

#include <cstdint>

namespace korvend::objectives {

// The slot when 0 <= index < 8, task 8 lives and the slot is in use.
ObjectiveSlotPtr GetObjectiveSlot(int32_t index);
void SetObjectiveSlotHandlers(int32_t index, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw);
// Stores the result (value 0 for state -1). A clear (state 1) pays 50,000
// for value 3 and 30,000 otherwise to the current player, marks the stage
// entry's result and awards user bit 8 while the front end is inactive.
void SetObjectiveSlotResult(int32_t index, int32_t state, int32_t value);
// 1 when an in-use slot is under way (phase above 9) (IsTask8SlotActive).
uint32_t AnyObjectiveSlotActive();
// 1 when an in-use slot runs (run state 2).
uint32_t AnyObjectiveSlotRunning();
// The index of the first in-use slot with this key, -1 when none.
int32_t FindObjectiveSlotByKey(int32_t key);
uint32_t GetObjectiveForceFlag();
// Copies the external status pair into `out` (two words); 0 without task 8
// or for 0.
uint32_t GetObjectiveExternalStatus(uint32_t out);
uint32_t UseObjectiveExternalStatus();
// 1 when the external status is in use and has a bit of `mask` (the pair
// then in `out`); otherwise the pair cleared and 0.
uint32_t TestObjectiveExternalStatus(uint32_t out, uint32_t mask);
// The result grade from a status pair (0x4, 0x10, 0x8 in that order).
uint32_t TakeResultFromExternalStatus(ObjectiveSlotPtr slot, uint32_t pair);
// Bit 0x80 of the progress entry of `stage` (-1: the current one).
uint32_t IsStageEntryFlagged(int32_t stage);
// 0x20 for kind 1's lost target, 0x40 for kind 7's marked player
// (GetObjectiveSlotLinkBits), each from phase 10 on for the kind's key with
// parameter 0.
uint32_t GetObjectiveKindStatusBits(ObjectiveSlotPtr slot);

}  // namespace korvend::objectives
