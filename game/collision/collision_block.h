#pragma once
// The collision block's globals: the slot table and its count, the one-shot
// query words, the cell list of the current query, the loaded groups with
// their load requests, and the record of the last contact with the key of
// the slot it names.

#include "game/collision/collision_records.h"
#include "game/data/load_request.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::collision {

inline constexpr uint32_t kTransformSlotTableAddress = 0x84764398;
inline constexpr uint32_t kCollisionGroupLoadsAddress = 0x84766C98;

using CollisionGroupLoads = std::array<data::LoadRequest, kCollisionGroupCount>;
using SlotCellList = std::array<be_i16, kSlotCellListLength>;

extern GuestGlobal<TransformSlotTable> gTransformSlotTable;
extern GuestGlobal<be_i32> gTransformSlotCount;
extern GuestGlobal<be_u32> gSlotQueryKey;
extern GuestGlobal<be_u16> gSlotQueryRequiredFlags;
extern GuestGlobal<be_u16> gSlotQueryExcludedFlags;
extern GuestGlobal<FacePlane> gSlotQueryFacePlane;
extern GuestGlobal<SlotCellList> gSlotCellList;
extern GuestGlobal<CollisionGroupTable> gCollisionGroupTable;
extern GuestGlobal<CollisionGroupLoads> gCollisionGroupLoads;
extern GuestGlobal<SlotHitRecord> gSlotHitRecord;
// The key of the slot the record names, kept when the record is filled: the
// record's slot word is a table position that a removal gives to another
// slot. 0: the contact belongs to no slot (world frame).
extern GuestGlobal<be_u32> gSlotHitKey;

inline int32_t TransformSlotCount() { return *gTransformSlotCount; }
inline TransformSlot& SlotAt(int32_t position) { return gTransformSlotTable->slots[position]; }
inline CollisionGroup& GroupAt(int32_t group) { return gCollisionGroupTable->groups[group]; }
inline uint32_t GroupLoadRequest(int32_t group) {
  return gCollisionGroupLoads.address() + static_cast<uint32_t>(group * sizeof(data::LoadRequest));
}

// Whether the running slot-iterating query tests the slot: enabled, and
// the one SetSlotQueryKey named when it named one.
inline bool SlotSelected(const TransformSlot& slot) {
  const uint32_t key = *gSlotQueryKey;
  return (key == 0u || key == slot.key) && slot.enable != 0u;
}

// Fills the whole hit record with a contact at `point` (mesh-local) on face
// `face` of the slot's mesh, whose plane is `plane`, and keeps the slot's key.
void RecordSlotContact(const TransformSlot& slot, int16_t face, int16_t flags, const float point[3],
                       const FacePlane& plane);

// The mesh the slot places while its group still holds it; 0 once the
// group was released (the slot then takes part in no query).
uint32_t LiveSlotMesh(const TransformSlot& slot);

// The one-shot words back to their resting values, as every slot-iterating
// query leaves them.
void ResetSlotQueryWords();

}  // namespace korvend::collision
