#pragma once
// The life of one objective slot: its start, its pass in the update, its
// marker, its overlay-effect script and its release.

#include "game/objectives/objective_slot_records.h"

#include <cstdint>

namespace korvend::objectives {

// The slot's index, the running slot's for a key already started (its value
// kept), -1 without an enabled task 8 or with all eight slots taken.
int32_t StartObjectiveSlot(int32_t key, float value);
ObjectiveSlotPtr TakeFreeObjectiveSlot(uint32_t work);
void RunObjectiveSlot(ObjectiveSlotPtr slot);
void UpdateObjectiveSlotMarker(ObjectiveSlotPtr slot);
void ReleaseObjectiveSlot(ObjectiveSlotPtr slot);
// 1 when the first entry's effect started (the script then plays on), 0 for
// a null or terminal entry or an effect that would not start.
uint32_t StartObjectiveSlotScript(ObjectiveSlotPtr slot, uint32_t entry);
uint32_t IsObjectiveScriptEffectPlaying(ObjectiveSlotPtr slot);

}  // namespace korvend::objectives
