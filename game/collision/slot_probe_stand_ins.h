#pragma once
// What the player's collision resolution asks of the transform slots'
// collision meshes.
//
// Built only as far as that caller needs: the meshes do not exist yet, so
// every probe finds no contact unless a test scripts one. A probe's answer
// (contact or not) replaces the hit record the accessors read; without a
// contact the record is empty and the out point is the centre as given.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// The sphere (centre, radius) pushed out of the slots' meshes into out;
// 1 on contact.
int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);
// The same with horizontal pushes only.
int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius);
// The way from `from` to `point`: 1 and the meeting point in out when it
// meets a mesh.
int32_t ComputeSlotPointSecondary(GuestPtr<be_f32> out, GuestPtr<be_f32> point, GuestPtr<be_f32> from);
// The last contact: 1 and its point or normal, or 0 with out unchanged.
int32_t GetSlotHitPointWorld(GuestPtr<be_f32> out);
int32_t GetSlotHitNormalWorld(GuestPtr<be_f32> out);
// The contact face's flags sign-extended from 16 bits, 0 without a contact.
int32_t GetSlotHitFaceFlags();

enum class SlotProbe { kSphere, kWalls, kWay };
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
