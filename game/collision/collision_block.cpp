/*
 * Defines the state that collision queries share and the helpers that keep it consistent. Slots
 * place meshes of loaded groups; a query picks slots through the one-shot words, collects cells
 * into the shared list and leaves its contact in the hit record. As the words, list and record
 * exist once, a later query overwrites what an earlier one left.
 */
#include "game/collision/collision_block.h"

#include "generated/default/guest_pointer.h"

namespace korvend::collision {

GuestGlobal<TransformSlotTable> gTransformSlotTable{"TransformSlotTable", PinnedAt{kTransformSlotTableAddress}};
GuestGlobal<be_i32> gTransformSlotCount{"TransformSlotCount"};
GuestGlobal<be_u32> gSlotQueryKey{"SlotQueryKey"};
GuestGlobal<be_u16> gSlotQueryRequiredFlags{"SlotQueryRequiredFlags", 2};
GuestGlobal<be_u16> gSlotQueryExcludedFlags{"SlotQueryExcludedFlags", 2};
GuestGlobal<FacePlane> gSlotQueryFacePlane{"SlotQueryFacePlane"};
GuestGlobal<SlotCellList> gSlotCellList{"SlotCellList", 2};
GuestGlobal<CollisionGroupTable> gCollisionGroupTable{"CollisionGroupTable"};
GuestGlobal<CollisionGroupLoads> gCollisionGroupLoads{"CollisionGroupLoads", PinnedAt{kCollisionGroupLoadsAddress}};
GuestGlobal<SlotHitRecord> gSlotHitRecord{"SlotHitRecord"};
GuestGlobal<be_u32> gSlotHitKey{"SlotHitKey"};

void RecordSlotContact(const TransformSlot& slot, int16_t face, int16_t flags, const float point[3],
                       const FacePlane& plane) {
  SlotHitRecord& hit = *gSlotHitRecord;
  hit.hit = 1;
  hit.face_index = face;
  hit.face_flags = flags;
  // The record keeps the slot's guest address, so `slot` has to be an element in guest memory, not
  // a local copy.
  hit.slot = GuestPtrTo(&slot).address();
  for (int i = 0; i < 3; ++i) {
    hit.point[i] = point[i];
    hit.normal[i] = plane.normal[i];
  }
  hit.distance = plane.distance;
  hit.vertices = plane.vertices;
  *gSlotHitKey = slot.key;
}

// The low bits of the key give the mesh's position in the group's table, which is the run of
// big-endian addresses at the start of the group's data. GroupAt does not check its index, so
// slot.group must be a valid group.
uint32_t LiveSlotMesh(const TransformSlot& slot) {
  const CollisionGroup& group = GroupAt(static_cast<int32_t>(uint32_t{slot.group}));
  const auto element = static_cast<int32_t>(slot.key & kCodeElementMask);
  if (group.data == 0u || element >= group.mesh_count) return 0;
  const uint32_t mesh = GuestRecord<be_u32>(group.data)[element];
  // Comparing addresses also catches a group loaded again elsewhere: the table then holds another
  // address and the slot counts as dead.
  return mesh == slot.mesh ? mesh : 0u;
}

// Key 0 lets SlotSelected accept any enabled slot. Without this step a key or flag set for one
// query would go on filtering the next.
void ResetSlotQueryWords() {
  *gSlotQueryRequiredFlags = kFaceFlagSolid;
  *gSlotQueryExcludedFlags = 0;
  *gSlotQueryKey = 0;
}

}  // namespace korvend::collision
