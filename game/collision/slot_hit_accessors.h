#pragma once
// What a caller reads after a collision query: the hit face's flags, a
// compact id of it ((slot key << 16) | face index) that can be kept and
// asked again for the face's flags and normal, and the contact point and
// face normal in the world frame. The hit record's slot is the slot that
// carries the kept key now; when none does (it was removed), every accessor
// answers "no hit" (0, nothing written). A contact with key 0 belongs to no
// slot and is in the world frame already.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::collision {

// Sign-extended from 16 bits; 0 without a hit.
int32_t GetSlotHitFaceFlags();
uint32_t GetSlotHitId();
// 1 and the value in out, or 0 with out unchanged.
int32_t GetSlotHitPointWorld(GuestPtr<be_f32> out);
int32_t GetSlotHitNormalWorld(GuestPtr<be_f32> out);

// The slot carrying the id's key (or 0) into slot_out and, when the id's
// face is below the mesh's face count, the face record into face_out; 1
// when both exist.
int32_t FindSlotFace(uint32_t id, GuestPtr<be_u32> slot_out, GuestPtr<be_u32> face_out);
// The face's normal in the world orientation; 1, or 0 with out unchanged.
int32_t GetSlotFaceNormal(uint32_t id, GuestPtr<be_f32> out);
// Zero-extended from 16 bits; 0 when the id names no face.
int32_t GetSlotFaceFlags(uint32_t id);

}  // namespace korvend::collision
