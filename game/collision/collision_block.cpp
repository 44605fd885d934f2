#include "game/collision/collision_block.h"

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

void ResetSlotQueryWords() {
  *gSlotQueryRequiredFlags = kFaceFlagSolid;
  *gSlotQueryExcludedFlags = 0;
  *gSlotQueryKey = 0;
}

}  // namespace korvend::collision
