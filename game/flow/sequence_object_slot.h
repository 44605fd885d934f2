#pragma once
// The slot of a scene object played by the loading and decision screens: the
// object's handle and the state of the slot's small state machine. Both
// screens keep an array of slots in their work area and walk it whole for
// the per-frame advance, the draw and the exit.

#include "game/scene/scene_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

struct SequenceObjectSlot {
  scene::SceneObjectHandle object;
  be_i32 state;  // 0: not created yet
  uint8_t pad_08[12];
};
KORVEND_RECORD_SIZE(SequenceObjectSlot, 20);
KORVEND_FIELD_AT(SequenceObjectSlot, object, 0);
KORVEND_FIELD_AT(SequenceObjectSlot, state, 4);

// State -1 marks a slot whose object is not shown this time.
inline constexpr int32_t kSlotNotShown = -1;

// The handle word the scene-object calls take.
inline scene::SceneHandlePtr SlotHandle(SequenceObjectSlot& slot) { return GuestPtrTo(&slot.object); }

// Over `count` slots from `first`, in slot order.
void AdvanceSequenceSlots(SequenceObjectSlot* first, int32_t count);
void DrawSequenceSlots(SequenceObjectSlot* first, int32_t count);
void DestroySequenceSlots(SequenceObjectSlot* first, int32_t count);

}  // namespace korvend::flow
