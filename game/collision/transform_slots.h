#pragma once
// The transform-slot table: up to 64 placed collision meshes, added for a
// code (element | group << 6) of a loaded group, placed by a matrix,
// enabled by mask and removed by key, one at a time or all transient ones.

#include "game/collision/collision_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// Clears the table, the hit record, the query words and the groups, then
// loads the resident group 7; 1.
uint32_t ResetTransformSlotTables();

// Places mesh (code & 0x3F) of group ((code >> 6) & 0xF) at the initial
// placement under the smallest free slot number; its key, or 0 for a full
// table, an unloaded group, an element past the group's meshes or a code
// past the group table (logged once per code).
uint32_t AddTransformSlot(uint32_t code, uint32_t mask, uint32_t transient);
// The entry point other subsystems call: the last two arguments swapped.
uint32_t AddTransformSlotSwapped(uint32_t code, uint32_t transient, uint32_t mask);
// Places the slot with that key at the matrix and keeps its inverse; 0 when
// no slot carries the key, the table is empty or there is no matrix.
int32_t SetTransformSlotMatrix(uint32_t key, GuestPtr<be_f32> matrix);
// Removes the first slot that carries the key; 0 when none does.
int32_t FindTransformSlot(uint32_t key);
// Removes the slot at that table position; the later ones move down.
int32_t RemoveTransformSlotAt(uint32_t slot);
void RemoveTransientTransformSlots();
// enable = ((mask & m) != 0) for every used slot; 1.
int32_t EnableTransformSlotsByMask(uint32_t m);
// Restricts the next slot-iterating query to the slot with that key.
void SetSlotQueryKey(uint32_t key);

}  // namespace korvend::collision
