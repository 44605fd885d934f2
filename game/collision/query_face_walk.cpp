/*
 * Reads a mesh's table addresses into host pointers, normalises directions and passes a face's
 * contact on to the hit record.
 */
#include "game/collision/query_face_walk.h"

#include <cmath>

namespace korvend::collision {

MeshTables::MeshTables(uint32_t mesh) {
  const CollisionMesh& m = *GuestRecord<CollisionMesh>(mesh);
  vertices = GuestRecord<be_f32>(m.vertices);
  normals = GuestRecord<be_f32>(m.normals);
  distances = GuestRecord<be_f32>(m.distances);
  faces = GuestRecord<CollisionFace>(m.faces);
  cells = GuestRecord<be_u32>(m.cells);
}

V3 NormaliseQueryVector(V3 v) {
  const float length2 = FusedDot(v, v);
  // Squared length 0 would make the reciprocal infinite and the products NaN.
  const float scale = length2 == 0.0f ? 0.0f : 1.0f / std::sqrt(length2);
  const auto& addend = kNormaliseAddend.value();
  return {std::fma(v.x, scale, addend[0]), std::fma(v.y, scale, addend[1]), std::fma(v.z, scale, addend[2])};
}

void RecordQueryContact(const TransformSlot& slot, int16_t f, const CollisionFace& record, const QueryFace& face,
                        V3 point) {
  FacePlane& plane = *gSlotQueryFacePlane;
  Write(plane.normal, face.n);
  plane.distance = face.d;
  // The address of the record's own vertex indices, not a copy. The plane has to be complete
  // before RecordSlotContact gets it.
  plane.vertices = GuestPtrTo(&face.record->v[0]).address();
  const float p[3] = {point.x, point.y, point.z};
  RecordSlotContact(slot, f, record.flags, p, plane);
}

}  // namespace korvend::collision
