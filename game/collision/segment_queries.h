#pragma once
// The segment queries against the meshes the enabled transform slots place:
// a test whether a segment meets any face (the first hit in table order),
// and a clip that stops a movement at the nearest face it enters from the
// front. Each works per slot in the slot's mesh-local frame, taken through
// the matrix stack, and records the contact in the hit record. Both leave
// the one-shot query words at rest (key 0, required 1, excluded 0).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// 1 when the segment a-b meets a face of a selected slot.
int32_t TestSegmentAgainstSlots(GuestPtr<be_f32> a, GuestPtr<be_f32> b);
// Moves from start towards end, stopping at the nearest face entered from
// its front: out receives the end point (world frame); 1 when clipped.
int32_t ComputeSlotPointSecondary(GuestPtr<be_f32> out, GuestPtr<be_f32> end, GuestPtr<be_f32> start);

// The per-mesh steps, all points mesh-local.
int32_t TestSegmentAgainstMesh(uint32_t slot, GuestPtr<be_f32> a, GuestPtr<be_f32> b);
int32_t ClipSegmentAgainstMesh(uint32_t slot, GuestPtr<be_f32> out, GuestPtr<be_f32> end, GuestPtr<be_f32> start);
// Where a-b crosses the face's plane; 0 and out unchanged for a segment
// parallel to it.
int32_t IntersectSegmentWithPlane(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, uint32_t plane);
// 1 when p lies inside the face's polygon or on an edge.
int32_t IsPointInFacePolygon(uint32_t mesh, GuestPtr<be_f32> p, uint32_t plane);

}  // namespace korvend::collision
