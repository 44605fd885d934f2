/*
 * Tests a sphere or a point against the faces of one slot's mesh. Each query takes the live mesh
 * address, has a gatherer fill the shared cell list, then walks the faces of those cells with a
 * lambda that tests, moves and records. The gatherer has to run before the walk, since the list
 * tells the walk where to look. The two push queries carry a running centre from face to face, so
 * the order of the faces can change the result.
 */
#include "game/collision/mesh_sphere_queries.h"

#include "game/collision/cell_gathering.h"
#include "game/collision/face_tests.h"
#include "game/math/fma_clones.h"

#include <cmath>

namespace korvend::collision {
namespace {

// One list serves all the queries here, so gathering again during a walk would overwrite the cells
// being walked.
be_i16* CellList() { return gSlotCellList->data(); }

// The faces reached by a sphere at c: dist = n.c - d in [base, r). The foot
// of c on the plane goes into `foot`.
[[gnu::always_inline]] inline bool Reaches(const QueryFace& face, V3 c, float r, float base, V3& foot) {
  const float dot = FusedDot(face.n, c);
  const float dist = dot - face.d;
  if (!(base <= dist && dist < r)) return false;
  // This takes a normal of length 1: with n = (0, 1, 0), d = 2 and c at height 2.5, dist is 0.5
  // and the foot lands at 2.5 + (2 - 2.5) = 2.
  foot = FusedStep(c, face.d - dot, face.n);
  return true;
}

}  // namespace

KORVEND_FMA_CLONES bool PushSphereOutOfMesh(const TransformSlot& slot, V3& out, V3 centre, float r) {
  V3 c = centre;
  bool pushed = false;
  const uint32_t mesh_address = LiveSlotMesh(slot);
  if (mesh_address != 0u) {
    const MeshTables mesh(mesh_address);
    const float base = *kCollisionBaseLevel;
    GatherCellsInBox(mesh_address, centre, CellList(), r);
    WalkQueryFaces(mesh, [&](int16_t f, const CollisionFace& record, const QueryFace& face) __attribute__((always_inline)) {
      V3 q, contact;
      if (!Reaches(face, c, r, base, q)) return FaceVisit::kGoOn;
      if (IsPointInsideFace(mesh, face, q)) {
        RecordQueryContact(slot, f, record, face, q);
        // The faces still to come are tested against this moved centre, not against the one passed
        // in.
        c = FusedStep(q, r, face.n);
        pushed = true;
      } else if (PushSphereOffFaceEdges(mesh, face, q, c, contact, r)) {
        RecordQueryContact(slot, f, record, face, contact);
        c = q;
        pushed = true;
      }
      return FaceVisit::kGoOn;
    });
  }
  out = c;
  return pushed;
}

KORVEND_FMA_CLONES bool SphereTouchesMesh(const TransformSlot& slot, V3 p, float r) {
  const uint32_t mesh_address = LiveSlotMesh(slot);
  if (mesh_address == 0u) return false;
  const MeshTables mesh(mesh_address);
  const float base = *kCollisionBaseLevel;
  bool touched = false;
  GatherCellsInBox(mesh_address, p, CellList(), r);
  WalkQueryFaces(mesh, [&](int16_t f, const CollisionFace& record, const QueryFace& face) __attribute__((always_inline)) {
    V3 q, moved;
    if (!Reaches(face, p, r, base, q)) return FaceVisit::kGoOn;
    // q stays the foot when that lies inside the face; otherwise the edge test puts its contact
    // point there, so the record below fits both cases. The moved centre is dropped.
    if (IsPointInsideFace(mesh, face, q) || PushSphereOffFaceEdges(mesh, face, moved, p, q, r)) {
      RecordQueryContact(slot, f, record, face, q);
      touched = true;
      return FaceVisit::kEndWalk;
    }
    return FaceVisit::kGoOn;
  });
  return touched;
}

KORVEND_FMA_CLONES bool PushSphereOutOfMeshWalls(const TransformSlot& slot, V3& out, V3 centre, float r) {
  V3 c = centre;
  bool pushed = false;
  const uint32_t mesh_address = LiveSlotMesh(slot);
  if (mesh_address != 0u) {
    const MeshTables mesh(mesh_address);
    const float r2 = r * r;
    const float base = *kCollisionBaseLevel, limit = *kCollisionDegenerateLimit;
    GatherCellsInLayer(mesh_address, centre, CellList(), r);
    WalkQueryFaces(mesh, [&](int16_t f, const CollisionFace& record, const QueryFace& face) __attribute__((always_inline)) {
      // Both tests only pass faces over; the flat ones, most of a floor,
      // are the cheaper to tell.
      const float den = std::fma(face.n.y, base, std::fma(face.n.x, face.n.x, face.n.z * face.n.z));
      // With a base level of 0, den is the squared horizontal length of the normal. Near 0 the
      // division below would throw q far away.
      if (std::fabs(den) < limit || !IsPointInFrontOfFace(face, c)) return FaceVisit::kGoOn;
      const V3 h = {face.n.x, base, face.n.z};
      const float t = (face.d - FusedDot(face.n, c)) / den;
      // q is where the line from c along h meets the plane. With base 0, n = (0.6, 0.8, 0) and c
      // 0.18 in front, den is 0.36, t is -0.5 and q lies 0.3 away in x; that distance is compared
      // with r.
      V3 q = FusedStep(c, t, h);
      const float dx = q.x - c.x, dz = q.z - c.z;
      if (!(std::fma(dz, dz, dx * dx) < r2)) return FaceVisit::kGoOn;
      V3 contact;
      if (IsPointInsideFace(mesh, face, q)) {
        RecordQueryContact(slot, f, record, face, q);
        // On a sloping wall h is shorter than 1, and the push would fall short of r without this.
        const V3 u = NormaliseQueryVector(h);
        c.x = std::fma(r, u.x, q.x);
        c.z = std::fma(r, u.z, q.z);
        pushed = true;
      } else if (PushSphereOffFaceEdges(mesh, face, q, c, contact, r)) {
        RecordQueryContact(slot, f, record, face, contact);
        c.x = q.x;
        c.z = q.z;
        pushed = true;
      }
      return FaceVisit::kGoOn;
    });
  }
  out = {c.x, centre.y, c.z};
  return pushed;
}

KORVEND_FMA_CLONES float ProbeMeshGroundHeight(const TransformSlot& slot, V3 p) {
  float best = *kNoGroundHeight;
  const uint32_t mesh_address = LiveSlotMesh(slot);
  if (mesh_address == 0u) return best;
  const MeshTables mesh(mesh_address);
  const V3 p2 = {p.x, p.y - *kGroundProbeDepth, p.z};
  const V3 w = Sub(p2, p);
  const float limit = *kCollisionDegenerateLimit;
  bool found = false;
  GatherCellsInColumn(mesh_address, p, CellList());
  WalkQueryFaces(
      mesh,
      [&](int16_t f, const CollisionFace& record, const QueryFace& face) __attribute__((always_inline)) {
        if (!IsPointInFrontOfFace(face, p) || IsPointInFrontOfFace(face, p2)) return FaceVisit::kGoOn;
        const float den = FusedDot(face.n, w);
        if (std::fabs(den) < limit) return FaceVisit::kGoOn;
        // For p at height 10, a probe depth of 4 and a level face at 7, den is -4, t is 0.75 and
        // x.y is 10 - 3 = 7.
        const float t = (face.d - FusedDot(face.n, p)) / den;
        const V3 x = FusedStep(p, t, w);
        if (x.y > best && IsPointInsideFace(mesh, face, x)) {  // the cheaper test first
          best = x.y;
          // Recorded only when best rises, so the last contact recorded is the one whose height is
          // returned.
          RecordQueryContact(slot, f, record, face, x);
          found = true;
        }
        return FaceVisit::kGoOn;
      },
      [&] { return found; });
  return best;
}

}  // namespace korvend::collision
