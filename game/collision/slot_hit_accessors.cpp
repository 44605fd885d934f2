/*
 * Answers questions about the last hit and about face ids. The hit accessors go through HitSlot,
 * which finds the slot by its kept key; the id functions split an id into key and face index and
 * use SlotWithKey and FaceOf. World values are copied to out in the mesh frame first and then
 * transformed there by ToWorld.
 */
#include "game/collision/slot_hit_accessors.h"

#include "game/collision/collision_block.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"

#include <algorithm>

namespace korvend::collision {
namespace {

TransformSlot* SlotWithKey(uint32_t key) {
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    if (SlotAt(i).key == key) return &SlotAt(i);
  }
  return nullptr;
}

// The hit's slot now. False when there is no hit or its slot is gone; a
// contact of key 0 has none (slot = nullptr).
bool HitSlot(TransformSlot*& slot) {
  slot = nullptr;
  if (gSlotHitRecord->hit == 0u) return false;
  const uint32_t key = *gSlotHitKey;
  // Returning true before the search leaves slot null, and ToWorld then passes the values through
  // unchanged.
  if (key == 0u) return true;
  slot = SlotWithKey(key);
  return slot != nullptr;
}

const CollisionFace* FaceOf(const TransformSlot& slot, uint32_t id) {
  const CollisionMesh& mesh = *GuestRecord<CollisionMesh>(slot.mesh);
  const auto face = static_cast<int32_t>(id & 0xFFFFu);
  // The index comes from a caller's id, so it is checked before it reaches the table: id 0x30005
  // asks for face 5, which needs a face_count of at least 6.
  if (face >= GuestRecord<CollisionMeshInfo>(mesh.info)->face_count) return nullptr;
  return GuestRecord<CollisionFace>(mesh.faces) + face;
}

// out taken from the slot's mesh frame into the world through the matrix
// stack: as a point, or the 3 x 3 part only.
void ToWorld(const TransformSlot* slot, GuestPtr<be_f32> out, bool point) {
  if (slot == nullptr || slot->has_matrix == 0u) return;
  math::MatrixPush();
  math::MatrixLoad(GuestPtrTo(const_cast<be_f32*>(slot->matrix)));
  if (point) {
    math::MatrixTransformPoint(out, out);
  } else {
    // A direction must not pick up the matrix's translation.
    math::MatrixTransformVector(out, out);
  }
  math::MatrixPop();
}

int32_t HitVectorWorld(const be_f32* value, GuestPtr<be_f32> out, bool point) {
  TransformSlot* slot;
  if (!HitSlot(slot)) return 0;
  std::copy(value, value + 3, out.get());
  ToWorld(slot, out, point);
  return 1;
}

}  // namespace

int32_t GetSlotHitFaceFlags() {
  TransformSlot* slot;
  return HitSlot(slot) ? int32_t{gSlotHitRecord->face_flags} : 0;
}

uint32_t GetSlotHitId() {
  TransformSlot* slot;
  if (!HitSlot(slot)) return 0;
  // Key 3 and face 5 give 0x30005, the form that FindSlotFace and the face getters take apart.
  return static_cast<uint32_t>(int32_t{gSlotHitRecord->face_index}) | uint32_t{*gSlotHitKey} << 16;
}

int32_t GetSlotHitPointWorld(GuestPtr<be_f32> out) { return HitVectorWorld(gSlotHitRecord->point, out, true); }
int32_t GetSlotHitNormalWorld(GuestPtr<be_f32> out) { return HitVectorWorld(gSlotHitRecord->normal, out, false); }

int32_t FindSlotFace(uint32_t id, GuestPtr<be_u32> slot_out, GuestPtr<be_u32> face_out) {
  TransformSlot* slot = SlotWithKey(id >> 16);
  *slot_out = GuestPtrTo(slot).address();
  // slot_out is already written at this point; face_out is left alone.
  if (slot == nullptr) return 0;
  const CollisionFace* face = FaceOf(*slot, id);
  if (face == nullptr) return 0;
  *face_out = GuestPtrTo(const_cast<CollisionFace*>(face)).address();
  return 1;
}

int32_t GetSlotFaceNormal(uint32_t id, GuestPtr<be_f32> out) {
  TransformSlot* slot = SlotWithKey(id >> 16);
  const CollisionFace* face = slot != nullptr ? FaceOf(*slot, id) : nullptr;
  if (face == nullptr) return 0;
  const CollisionMesh& mesh = *GuestRecord<CollisionMesh>(slot->mesh);
  const be_f32* normal = GuestRecord<be_f32>(mesh.normals) + 3 * int16_t{face->normal};
  std::copy(normal, normal + 3, out.get());
  ToWorld(slot, out, false);
  return 1;
}

int32_t GetSlotFaceFlags(uint32_t id) {
  TransformSlot* slot = SlotWithKey(id >> 16);
  const CollisionFace* face = slot != nullptr ? FaceOf(*slot, id) : nullptr;
  // Through uint16_t, so stored flags 0x8001 come out as 32769 and not -32767.
  return face != nullptr ? int32_t{static_cast<uint16_t>(int16_t{face->flags})} : 0;
}

}  // namespace korvend::collision
