/*
 * Hands the handle of each slot to the matching scene-object call without looking at the slot's
 * state, so slots not yet created or marked as not shown are passed on too; a count of 0 or less
 * does nothing.
 */
#include "game/flow/sequence_object_slot.h"

namespace korvend::flow {

void AdvanceSequenceSlots(SequenceObjectSlot* first, int32_t count) {
  for (int32_t k = 0; k < count; ++k) scene::AdvanceSceneObjectAnimation(SlotHandle(first[k]));
}

void DrawSequenceSlots(SequenceObjectSlot* first, int32_t count) {
  for (int32_t k = 0; k < count; ++k) scene::DrawSceneObject(SlotHandle(first[k]));
}

void DestroySequenceSlots(SequenceObjectSlot* first, int32_t count) {
  for (int32_t k = 0; k < count; ++k) scene::DestroySceneObject(SlotHandle(first[k]));
}

}  // namespace korvend::flow
