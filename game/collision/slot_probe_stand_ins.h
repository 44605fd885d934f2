#pragma once
// The sphere probes the player's collision resolution runs against the
// transform slots' meshes.
//
// Built only as far as that caller needs: every probe finds no contact
// unless a test scripts one. A probe empties the hit record first; a
// scripted contact that is recorded fills it as a contact of no slot (key 0,
// world frame), so the hit accessors read it back unchanged. Both leave the
// one-shot query words at rest, as every slot-iterating query does.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// The sphere (centre, radius) pushed out of the slots' meshes into out;
// 1 on contact.
int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);
// The same with horizontal pushes only.
int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);

enum class SlotProbe { kSphere, kWalls };
// One scripted answer: the probe's result and out point and, when
// `recorded`, the hit record's point, normal and face flags.
struct ScriptedContact {
  int32_t result;
  float out[3];
  bool recorded;
  float point[3];
  float normal[3];
  uint16_t face_flags;
};
// Queues an answer for the next call of that probe; calls beyond the
// queue find nothing.
void ScriptSlotProbe(SlotProbe probe, const ScriptedContact& contact);
void ClearSlotProbeScript();
uint32_t SlotProbeCount(SlotProbe probe);

}  // namespace korvend::collision
