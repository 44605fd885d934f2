/*
 * Finds the first face edge that a sphere around p reaches and moves the centre to distance r from
 * the contact point.
 */
#include "game/collision/face_tests.h"

#include "game/math/fma_clones.h"

#include <cmath>

namespace korvend::collision {

KORVEND_FMA_CLONES bool PushSphereOffFaceEdges(const MeshTables& mesh, const QueryFace& face, V3& centre, V3 p,
                                               V3& contact, float r) {
  const float r2 = r * r;
  const float base = *kCollisionBaseLevel, unit = *kCollisionUnitValue, limit = *kCollisionDegenerateLimit;
  const int edges = face.Edges();
  for (int k = 0; k < edges; ++k) {
    const V3 a = mesh.Vertex(face.V(k));
    const V3 e = Sub(mesh.Vertex(face.V((k + 1) % edges)), a);
    const float length2 = FusedDot(e, e);
    if (length2 < limit) return false;
    const float s = FusedDot(Sub(p, a), e) / length2;
    if (s < base || s > unit) continue;
    const V3 c = FusedStep(a, s, e);
    const V3 d = Sub(c, p);
    // Written as a negation so that a NaN distance also skips the edge.
    if (!(FusedDot(d, d) < r2)) continue;
    contact = c;
    // For an edge from (0,0,0) to (4,0,0), p (1,0.5,0) and r 1, s is 0.25, the contact (1,0,0) and
    // the centre (1,1,0).
    centre = FusedStep(c, -r, NormaliseQueryVector(d));
    return true;
  }
  return false;
}

}  // namespace korvend::collision
