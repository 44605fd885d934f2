/*
 * Runs sphere and ground queries over the selected transform slots, handing each slot's mesh a
 * point in that slot's own frame. The queries share ForEachSelectedSlot, which clears the hit
 * flag, calls a step per selected slot and resets the query words at the end. A slot with
 * has_matrix 0 takes world coordinates as they are; otherwise its inverse brings the point in and,
 * where a point or height is returned, its matrix brings it back out.
 */
#include "game/collision/slot_sphere_queries.h"

#include "game/collision/collision_block.h"
#include "game/collision/image_constants_collision.h"
#include "game/collision/mesh_sphere_queries.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_thread.h"

namespace korvend::collision {
namespace {

GuestPtr<be_f32> MatrixOf(const TransformSlot& slot) { return GuestPtrTo(const_cast<be_f32*>(slot.matrix)); }
GuestPtr<be_f32> InverseOf(const TransformSlot& slot) { return GuestPtrTo(const_cast<be_f32*>(slot.inverse)); }

// Runs step(slot) on every selected slot in table order until it answers
// true, between emptying the hit record and putting the query words back.
template <typename Step>
void ForEachSelectedSlot(Step step) {
  gSlotHitRecord->hit = 0;
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    const TransformSlot& slot = SlotAt(i);
    if (SlotSelected(slot) && step(slot)) break;
  }
  // Reached after an early break as well, so a key set for this query does not restrict the next
  // one.
  ResetSlotQueryWords();
}

using MeshPush = bool (*)(const TransformSlot&, V3&, V3, float);

// The out centre pushed by each slot's mesh in turn, taken into the slot's
// frame and back.
int32_t PushThroughSlots(MeshPush push, GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float r) {
  // Out serves as the running centre: it is the answer when no slot is selected, and each slot
  // starts from what the slot before it left there.
  Write(out.get(), Read(centre.get()));
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> local(scratch.address());
  int32_t answer = 0;
  ForEachSelectedSlot([&](const TransformSlot& slot) {
    V3 pushed;
    if (slot.has_matrix == 0u) {
      // The push is on the right of |=, so it still runs for later slots once answer is 1.
      answer |= push(slot, pushed, Read(out.get()), r) ? 1 : 0;
      Write(out.get(), pushed);
      return false;
    }
    math::MatrixPush();
    math::MatrixLoad(InverseOf(slot));
    math::MatrixTransformPoint(local, out);
    answer |= push(slot, pushed, Read(local.get()), r) ? 1 : 0;
    // Out holds slot-frame coordinates from here until the transform below turns them back into
    // world ones.
    Write(out.get(), pushed);
    math::MatrixLoad(MatrixOf(slot));
    math::MatrixTransformPoint(out, out);
    math::MatrixPop();
    return false;
  });
  return answer;
}

}  // namespace

int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius) {
  return PushThroughSlots(PushSphereOutOfMesh, out, centre, radius);
}

int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float radius) {
  return PushThroughSlots(PushSphereOutOfMeshWalls, out, centre, radius);
}

int32_t SphereTouchesSlots(GuestPtr<be_f32> centre, float radius) {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> local(scratch.address());
  int32_t answer = 0;
  ForEachSelectedSlot([&](const TransformSlot& slot) {
    // Starts again from the caller's centre, because local may still hold the point in the
    // previous slot's frame.
    Write(local.get(), Read(centre.get()));
    if (slot.has_matrix != 0u) {
      math::MatrixPush();
      math::MatrixLoad(InverseOf(slot));
      math::MatrixTransformPoint(local, local);
      math::MatrixPop();
    }
    answer = SphereTouchesMesh(slot, Read(local.get()), radius) ? 1 : 0;
    return answer != 0;
  });
  return answer;
}

float ProbeSlotGroundHeight(GuestPtr<be_f32> point) {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> local(scratch.address());
  float best = *kNoGroundHeight;
  ForEachSelectedSlot([&](const TransformSlot& slot) {
    float h;
    if (slot.has_matrix == 0u) {
      h = ProbeMeshGroundHeight(slot, Read(point.get()));
    } else {
      math::MatrixPush();
      math::MatrixLoad(InverseOf(slot));
      math::MatrixTransformPoint(local, point);
      // Replaces y alone and keeps the local x and z, since under a tilted matrix the world height
      // depends on all three.
      local[1] = ProbeMeshGroundHeight(slot, Read(local.get()));
      math::MatrixLoad(MatrixOf(slot));
      math::MatrixTransformPoint(local, local);
      math::MatrixPop();
      h = local[1];
    }
    if (best < h) best = h;
    return false;
  });
  return best;
}

}  // namespace korvend::collision
