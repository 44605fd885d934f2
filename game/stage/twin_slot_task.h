#pragma once
// Task 4, the twin slots: one slot per player, each with two launchers that
// keep a stock of shots, count their delays down, fire through their kind's
// handler and refill on a timer; the second launcher also shows its stock.
//
// Every accessor answers 0 (a null pointer) without task 4, for a slot index
// or launcher outside 0..1, or for a slot that is not in use (GetTwinSlot and
// GetLauncherKind do not look at the in-use word).

#include "game/stage/twin_slot_records.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr uint32_t kTwinSlotTaskId = 4;
inline constexpr int32_t kTwinSlotGroup = 10;

// 0x82188D68: task 4 with its handlers and the option word (2: held while
// the task manager's hold byte is set), its init run at once; 1, or 0
// (logged) when the pool refused the task.
uint32_t CreateTwinSlotTask(uint32_t options);
void TwinSlotInit(uint32_t work);
void TwinSlotUpdate(uint32_t work);
void TwinSlotDraw(uint32_t work);
void TwinSlotExit(uint32_t work);

TwinSlot* GetTwinSlot(int32_t index);
SlotLauncher* GetSlotLauncher(int32_t index, int32_t which);
// which + 1 (the launcher kind) for index and which in 0..1, else 0.
int32_t GetLauncherKind(int32_t index, int32_t which);
// The launcher's stock when kind is -1 or the stock's kind.
LauncherStock* FindLauncherStock(int32_t index, int32_t which, int32_t kind);

uint32_t ActivateTwinSlot(int32_t index);
uint32_t ClearTwinSlot(int32_t index);
// 0 (the record untouched) for a kind outside 0..2.
uint32_t InitLauncherStock(SlotLauncher& launcher, LauncherStock& stock, int32_t kind);

// Adds `amount` shots (a negative amount fills) up to min(cap, 1000); 0
// while the refill delay runs or at the cap.
uint32_t RefillLauncherStock(SlotLauncher& launcher, int32_t amount);
// Refills launcher 1 of slot `index`.
uint32_t TriggerTwinSlotEvent(int32_t index, int32_t amount);

uint32_t CanLauncherFire(const SlotLauncher& launcher);
uint32_t TestLauncherInput(int32_t owner_id, int32_t mode, be_u32& input_flags);
// Fire modes 1..4 on pad 0; any other mode answers 0.
uint32_t TestFireInput(int32_t mode);

// mask 0x1: launcher 0 fired this frame; 0x2: launcher 1.
uint32_t IsTwinSlotFiring(int32_t index, int32_t mask);
uint32_t SetTwinSlotMultiFire(int32_t index);

void UpdateSlotLauncher(SlotLauncher& launcher);

// The guest address of a launcher (for handlers called by address).
uint32_t LauncherAddress(const SlotLauncher& launcher);

}  // namespace korvend::stage
