/*
 * Supplies the tables through which the collision block's functions and globals are registered.
 * Both tables are function-local statics, so the returned spans stay valid after the call.
 */
#include "game/collision/guest_lists.h"

#include "game/collision/collision_block.h"
#include "game/collision/collision_groups.h"
#include "game/collision/image_constants_collision.h"
#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"

namespace korvend::collision {

// Three entries carry fixed addresses. The one for ReleaseCollisionGroupLoads must equal
// kGroupLoadsStub, which InitCollisionGroupLoads hands to atexit. OnCollisionGroupLoaded is listed
// because LoadCollisionGroup passes its guest address as the completion callback.
std::span<const GuestFunctionDef> CollisionGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FB718, InitCollisionGroupLoads),
      GUEST_FUNCTION_AT(0x82501290, ReleaseCollisionGroupLoads),
      GUEST_FUNCTION_AT(0x821D1BA0, SetTransformSlotMatrix),
      GUEST_FUNCTION(AddTransformSlotSwapped),
      GUEST_FUNCTION(FindTransformSlot),
      GUEST_FUNCTION(OnCollisionGroupLoaded),
      GUEST_FUNCTION(TestSegmentAgainstSlots),
      GUEST_FUNCTION(ComputeSlotPointSecondary),
      GUEST_FUNCTION(PushSphereOutOfSlots),
      GUEST_FUNCTION(PushSphereOutOfSlotWalls),
      GUEST_FUNCTION(SphereTouchesSlots),
      GUEST_FUNCTION(ProbeSlotGroundHeight),
      GUEST_FUNCTION(GetSlotHitId),
      GUEST_FUNCTION(GetSlotFaceFlags),
      GUEST_FUNCTION(GetSlotFaceNormal),
  };
  return functions;
}

// An address table and the items it points to are separate globals and both need an entry:
// ItemAddressTable computes its words from the items' address when its initial value is written,
// so the items must have been placed by then.
std::span<GuestGlobalBase* const> CollisionGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gTransformSlotTable,
      &gTransformSlotCount,
      &gSlotQueryKey,
      &gSlotQueryRequiredFlags,
      &gSlotQueryExcludedFlags,
      &gSlotQueryFacePlane,
      &gSlotCellList,
      &gCollisionGroupTable,
      &gCollisionGroupLoads,
      &gSlotHitRecord,
      &gSlotHitKey,
      &kCollisionGroupNameTexts,
      &kCollisionGroupNames,
      &kCollisionSetListWords,
      &kCollisionSetLists,
      &kInitialSlotMatrix,
      &kFacePlaneOwnerTag,
      &kCollisionBaseLevel,
      &kCollisionUnitValue,
      &kCollisionDegenerateLimit,
      &kCollisionFarReciprocal,
      &kCollisionFarValue,
      &kGroundProbeDepth,
      &kNoGroundHeight,
      &kNormaliseAddend,
  };
  return globals;
}

}  // namespace korvend::collision
