#pragma once
// The sphere and point queries over the enabled transform slots (all of
// them, or the one whose key SetSlotQueryKey named), each slot in its mesh
// frame through the matrix stack (one push and one pop per slot with a
// matrix): the two pushes carry the centre from slot to slot in table
// order, the touch test ends at the first slot touched, the ground probe
// answers the largest world height. Each empties the hit record first and
// leaves the one-shot query words at rest (key 0, required 1, excluded 0).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// The sphere (centre, radius) pushed out of every slot's mesh into out
// (world frame; out may be the centre); 1 when any slot pushed it.
int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);
// The same with horizontal pushes only: out keeps each slot frame's height.
int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);
// 1 when the sphere touches a slot's mesh; the hit record holds that contact.
int32_t SphereTouchesSlots(GuestPtr<be_f32> centre, float radius);
// The largest world height of the ground below the point over the slots;
// NoGroundHeight when no slot takes part. For a slot with matrix the height
// is the world y of (local x, local height, local z), also when its probe
// found nothing.
float ProbeSlotGroundHeight(GuestPtr<be_f32> point);

}  // namespace korvend::collision
