/*
 * Tests and clips segments against slot meshes. The slot queries loop over the transform slots,
 * bring the points into each selected slot's mesh frame and hand them to TestMesh or ClipMesh.
 * Both go through ForEachWalkedFace, which fills the shared cell list and offers the listed faces
 * to a callback that filters by flags, compares the sides of the two ends, then intersects and
 * checks the polygon. A slot query clears the hit flag first and resets the query words last.
 */
#include "game/collision/segment_queries.h"

#include "game/collision/collision_block.h"
#include "game/collision/collision_vectors.h"
#include "game/collision/image_constants_collision.h"
#include "game/collision/mesh_grid_walk.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::collision {
namespace {

float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// n.p - d not below the base level.
inline bool InFront(const FacePlane& plane, V3 p, float base) {
  return Dot(Read(plane.normal), p) - plane.distance >= base;
}

// t is not held to 0..1, so on its own this finds the crossing with the endless line through a and
// b. TestMesh and ClipMesh check beforehand that the ends lie on different sides.
bool Intersect(V3 a, V3 b, const FacePlane& plane, V3& out) {
  const V3 n = Read(plane.normal);
  const V3 v = Sub(b, a);
  const float den = Dot(n, v);
  if (std::fabs(den) < *kCollisionDegenerateLimit) return false;
  const float t = (plane.distance - Dot(n, a)) / den;
  out = {a.x + t * v.x, a.y + t * v.y, a.z + t * v.z};
  return true;
}

bool InPolygon(const CollisionMesh& mesh, V3 p, const FacePlane& plane) {
  const be_i16* v = GuestRecord<be_i16>(plane.vertices);
  const be_f32* vertices = GuestRecord<be_f32>(mesh.vertices);
  const int16_t index[4] = {v[0], v[1], v[2], v[3]};
  const int edges = index[3] == index[0] ? 3 : 4;
  const V3 n = Read(plane.normal);
  const float base = *kCollisionBaseLevel;
  for (int e = 0; e < edges; ++e) {
    const V3 u = Read(vertices + 3 * index[e]);
    const V3 w = Read(vertices + 3 * index[(e + 1) % edges]);
    // Takes a convex face wound counter-clockwise as seen from its front. With base 0, n = (0, 0,
    // 1), u = (0, 0, 0) and w = (2, 0, 0), p = (1, 1, 0) gives 2 and passes, while (1, -1, 0)
    // gives -2 and fails.
    if (Dot(n, Cross(Sub(w, u), Sub(p, u))) < base) return false;
  }
  return true;
}

// The slot's face planes; none once its group has been released.
const FacePlane* PlanesOf(const TransformSlot& slot) {
  // The low four bits of the key pick the buffer inside the group: key 0x23 uses entry 3.
  const uint32_t buffer = GroupAt(static_cast<int32_t>(uint32_t{slot.group})).face_planes[slot.key & 0xFu];
  return buffer != 0u ? GuestRecord<FacePlane>(buffer) : nullptr;
}

// Calls fn(face index, face, plane) for each face listed in the walked
// cells, in walk order and list order, until fn answers true.
template <typename Fn>
bool ForEachWalkedFace(const TransformSlot& slot, V3 from, V3 to, Fn fn) {
  const FacePlane* planes = PlanesOf(slot);
  if (planes == nullptr) return false;
  const CollisionMesh& mesh = *GuestRecord<CollisionMesh>(slot.mesh);
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  WalkMeshGridCellsFrom(slot.mesh, a, b, gSlotCellList->data());
  const CollisionFace* faces = GuestRecord<CollisionFace>(mesh.faces);
  for (const be_i16& cell : *gSlotCellList) {
    if (static_cast<uint16_t>(cell.get()) == kCellListEnd) break;
    const uint32_t list = GuestRecord<be_u32>(mesh.cells)[static_cast<uint16_t>(cell.get())];
    for (const be_i16* f = GuestRecord<be_i16>(list); static_cast<uint16_t>(f->get()) != kCellListEnd; ++f) {
      const int16_t index = *f;
      if (fn(index, faces[index], planes[index])) return true;
    }
  }
  return false;
}

bool TestMesh(const TransformSlot& slot, V3 a, V3 b) {
  const uint16_t required = *gSlotQueryRequiredFlags;
  // Required 1 and excluded 4 give select 5: flags 3 pass (3 & 5 = 1), flags 5 fail.
  const uint16_t select = required | uint16_t{*gSlotQueryExcludedFlags};
  const float base = *kCollisionBaseLevel;
  return ForEachWalkedFace(slot, a, b, [&](int16_t f, const CollisionFace& face, const FacePlane& plane) {
    const auto flags = static_cast<uint16_t>(int16_t{face.flags});
    if ((flags & select) != required) return false;
    // Equal answers mean no crossing. Both directions count here, while ClipMesh takes only front
    // to back.
    if (InFront(plane, a, base) == InFront(plane, b, base)) return false;
    V3 p;
    if (!Intersect(a, b, plane, p) || !InPolygon(*GuestRecord<CollisionMesh>(slot.mesh), p, plane)) return false;
    // &p.x is read as three floats, so x, y and z must stay adjacent in V3.
    RecordSlotContact(slot, f, face.flags, &p.x, plane);
    return true;
  });
}

// The callback answers false throughout, so the walk goes on to the end and the nearest crossing
// wins. Distances stay squared: from height 5 to -5, a floor at 0 gives q = 25, and one at 2 gives
// q = 9 and replaces it. Without a hit, out is end.
bool ClipMesh(const TransformSlot& slot, V3& out, V3 end, V3 start) {
  V3 best = end;
  float best_distance = *kCollisionFarValue;
  bool found = false;
  const float base = *kCollisionBaseLevel;
  ForEachWalkedFace(slot, start, end, [&](int16_t f, const CollisionFace& face, const FacePlane& plane) {
    if ((static_cast<uint16_t>(int16_t{face.flags}) & kFaceFlagSolid) == 0) return false;
    if (InFront(plane, end, base) || !InFront(plane, start, base)) return false;
    V3 p;
    if (!Intersect(start, end, plane, p) || !InPolygon(*GuestRecord<CollisionMesh>(slot.mesh), p, plane)) return false;
    const V3 d = Sub(p, start);
    const float q = Dot(d, d);
    if (best_distance > q) {
      best_distance = q;
      best = p;
      found = true;
      RecordSlotContact(slot, f, face.flags, &p.x, plane);
    }
    return false;
  });
  out = best;
  return found;
}

}  // namespace

int32_t TestSegmentAgainstSlots(GuestPtr<be_f32> a, GuestPtr<be_f32> b) {
  gSlotHitRecord->hit = 0;
  GuestStackScratch copies(24);
  const GuestPtr<be_f32> ca(copies.address()), cb(copies.address() + 12);
  int32_t result = 0;
  for (int32_t i = 0; i < TransformSlotCount() && result == 0; ++i) {
    const TransformSlot& slot = SlotAt(i);
    if (!SlotSelected(slot)) continue;
    // Copied afresh for each slot, because the transforms below work in place and leave the
    // previous slot's local points behind.
    Write(ca.get(), Read(a.get()));
    Write(cb.get(), Read(b.get()));
    if (slot.has_matrix != 0u) {
      math::MatrixPush();
      math::MatrixLoad(GuestPtrTo(const_cast<be_f32*>(slot.inverse)));
      math::MatrixTransformPoint(ca, ca);
      math::MatrixTransformPoint(cb, cb);
      math::MatrixPop();
    }
    result = TestMesh(slot, Read(ca.get()), Read(cb.get())) ? 1 : 0;
  }
  // TestMesh reads the required and excluded words for each slot, so the reset has to wait until
  // the loop is done.
  ResetSlotQueryWords();
  return result;
}

int32_t ComputeSlotPointSecondary(GuestPtr<be_f32> out, GuestPtr<be_f32> end, GuestPtr<be_f32> start) {
  gSlotHitRecord->hit = 0;
  // out holds the current end of the segment. Each selected slot clips between start and out, so
  // later slots work on the shortened path and the last contact recorded is the nearest. start is
  // read again for each of them and must not share storage with out.
  Write(out.get(), Read(end.get()));
  GuestStackScratch local(24);
  const GuestPtr<be_f32> e(local.address()), s(local.address() + 12);
  int32_t result = 0;
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    const TransformSlot& slot = SlotAt(i);
    if (!SlotSelected(slot)) continue;
    if (slot.has_matrix == 0u) {
      V3 clipped;
      result |= ClipMesh(slot, clipped, Read(out.get()), Read(start.get())) ? 1 : 0;
      Write(out.get(), clipped);
      continue;
    }
    math::MatrixPush();
    math::MatrixLoad(GuestPtrTo(const_cast<be_f32*>(slot.inverse)));
    math::MatrixTransformPoint(e, out);
    math::MatrixTransformPoint(s, start);
    V3 clipped;
    result |= ClipMesh(slot, clipped, Read(e.get()), Read(s.get())) ? 1 : 0;
    // Still mesh-local; the slot's matrix then takes it back to the world in place, also when
    // nothing was clipped.
    Write(out.get(), clipped);
    math::MatrixLoad(GuestPtrTo(const_cast<be_f32*>(slot.matrix)));
    math::MatrixTransformPoint(out, out);
    math::MatrixPop();
  }
  ResetSlotQueryWords();
  return result;
}

// The per-mesh entry points neither clear the hit flag nor reset the query words.
int32_t TestSegmentAgainstMesh(uint32_t slot, GuestPtr<be_f32> a, GuestPtr<be_f32> b) {
  return TestMesh(*GuestRecord<TransformSlot>(slot), Read(a.get()), Read(b.get())) ? 1 : 0;
}

int32_t ClipSegmentAgainstMesh(uint32_t slot, GuestPtr<be_f32> out, GuestPtr<be_f32> end, GuestPtr<be_f32> start) {
  V3 clipped;
  const bool found = ClipMesh(*GuestRecord<TransformSlot>(slot), clipped, Read(end.get()), Read(start.get()));
  Write(out.get(), clipped);
  return found ? 1 : 0;
}

int32_t IntersectSegmentWithPlane(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, uint32_t plane) {
  V3 p;
  if (!Intersect(Read(a.get()), Read(b.get()), *GuestRecord<FacePlane>(plane), p)) return 0;
  Write(out.get(), p);
  return 1;
}

int32_t IsPointInFacePolygon(uint32_t mesh, GuestPtr<be_f32> p, uint32_t plane) {
  return InPolygon(*GuestRecord<CollisionMesh>(mesh), Read(p.get()), *GuestRecord<FacePlane>(plane)) ? 1 : 0;
}

}  // namespace korvend::collision
