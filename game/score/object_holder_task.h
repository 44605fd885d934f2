#pragma once
// Task 9, the object holder: the screen markers the node manager makes for
// locked nodes. Each marker is a looping 2D scene object placed every update
// at the screen projection of its world point and showing one of four looks
// by its level (0..3), with rising and falling animations between levels.
// A marker lives until the update after SetRecordFlagByte asked it to go.

#include "game/score/holder_entries.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kObjectHolderTaskId = 9;
inline constexpr int32_t kObjectHolderTaskGroup = 10;
inline constexpr uint32_t kHolderModel = 0x00020008;  // bank slot 2, entry 8
inline constexpr uint32_t kHolderObjectFlags = 0x04010000;  // 0x10000 loops

// Task 9's record while it lives, else 0.
extern GuestGlobal<be_u32> gObjectHolderTask;

// 1 when the task was made, 0 (logged) when the pool refused it.
uint32_t CreateObjectHolderTask(uint32_t options);
void InitObjectHolderTask(uint32_t work);
void UpdateObjectHolderTask(uint32_t work);
void DrawObjectHolderTask(uint32_t work);
void ExitObjectHolderTask(uint32_t work);

// A new marker (its previous level -1); 0 without task 9, its pool, or a
// free node.
uint32_t AddHolderEntry(int32_t id);
// The point to follow and the level; a null entry is ignored.
void SetHolderEntry(uint32_t entry, uint32_t world_point, int32_t level);
// Asks the marker to go (a null one is ignored); always 0, the cleared link.
uint32_t SetRecordFlagByte(uint32_t entry);

// One marker's update: its level transition, its place on the screen.
void UpdateHolderEntry(HolderEntry& entry);
// A fall's end: the look of the level reached.
void FinishHolderEntryFall(HolderEntry& entry);

}  // namespace korvend::score
