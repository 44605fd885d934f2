#pragma once
// What the actor pool asks of the transform slots' collision queries: the
// segment tests and the hit accessors by hit id.
//
// Built only as far as that caller needs, over the player's probes' scripted
// contact (slot_probe_stand_ins.h): without meshes nothing is hit unless a
// test queues a contact for the way probe. A hit id names a copy of the
// contact's face flags and normal (the last 64 ids are kept); id 0 is none.
// The clipping segment test is ComputeSlotPointSecondary.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// Selects the slot group the next primary test uses; kept only.
void SetSlotQueryKey(int32_t mode);
int32_t SlotQueryKey();
// 1 when the segment from `from` to `point` meets a slot.
int32_t TestSegmentAgainstSlots(GuestPtr<be_f32> point, GuestPtr<be_f32> from);
// The id of the last probe's contact; 0 without one.
uint32_t GetSlotHitId();
// The contact's face flags (sign-extended from 16 bits); 0 for an unknown id.
int32_t GetSlotFaceFlags(uint32_t id);
// The contact's normal into out; 1, or 0 with out unchanged for an unknown id.
int32_t GetSlotFaceNormal(uint32_t id, GuestPtr<be_f32> out);

void ClearSlotHitIds();

}  // namespace korvend::collision
