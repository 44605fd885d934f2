#pragma once
// The tests the sphere queries run on the face under test (the one the
// walk loaded into SlotQueryFacePlane), all mesh-local and in single
// precision with fused sums: is a point in front of the plane, does a
// point of the plane lie within the edges, and does a sphere reach an edge.

#include "game/collision/query_face_walk.h"

namespace korvend::collision {

// n.p - d not below CollisionBaseLevel; a NaN distance counts as in front.
[[gnu::always_inline]] inline bool IsPointInFrontOfFace(const QueryFace& face, V3 p) {
  return !(PlaneDistance(face, p) < *kCollisionBaseLevel);
}

// q on the inner side of every edge: n.(e x (q - a)) not below
// CollisionBaseLevel, the first edge below it deciding. Inlined into the
// queries, which run it on most faces they reach.
[[gnu::always_inline]] inline bool IsPointInsideFace(const MeshTables& mesh, const QueryFace& face, V3 q) {
  const float base = *kCollisionBaseLevel;
  const int edges = face.Edges();
  const V3 first = mesh.Vertex(face.V(0));
  V3 a = first;
  for (int k = 0; k < edges; ++k) {
    const V3 b = k + 1 < edges ? mesh.Vertex(face.V(k + 1)) : first;
    if (FusedDot(face.n, FusedCross(Sub(b, a), Sub(q, a))) < base) return false;
    a = b;
  }
  return true;
}
// The first edge, in edge order, whose nearest point c (edge parameter
// within CollisionBaseLevel..CollisionUnitValue) lies strictly closer to p
// than r: contact = c, centre = c - r * unit(c - p); true. A degenerate edge
// (squared length below CollisionDegenerateLimit) ends the test with false;
// false leaves both outputs unwritten.
bool PushSphereOffFaceEdges(const MeshTables& mesh, const QueryFace& face, V3& centre, V3 p, V3& contact, float r);

}  // namespace korvend::collision
