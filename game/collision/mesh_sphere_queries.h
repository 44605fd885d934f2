#pragma once
// The sphere and point queries against the mesh of one slot, mesh-local:
// push a sphere out of every face it reaches into from the front, tell
// whether it touches any face, push it out of walls horizontally, and find
// the highest face within the probe depth below a point. Each records the
// contacts it accepts in the hit record (a later one overwriting), and
// gathers its cells around the input point as it was at the start.

#include "game/collision/collision_records.h"
#include "game/collision/collision_vectors.h"

namespace korvend::collision {

// Every face whose plane the running centre lies in front of and closer
// than r moves it: to the foot plus r along the normal when the foot lies
// inside the face, else off the nearest edge reached. out = the final
// centre; true when any face moved it.
bool PushSphereOutOfMesh(const TransformSlot& slot, V3& out, V3 centre, float r);
// True at the first face the sphere reaches (recorded).
bool SphereTouchesMesh(const TransformSlot& slot, V3 centre, float r);
// The same pushes along the horizontal part of each normal, over the cells
// of the centre's layer: out = (final x, centre's y, final z).
bool PushSphereOutOfMeshWalls(const TransformSlot& slot, V3& out, V3 centre, float r);
// The highest crossing of the segment p to p - GroundProbeDepth on y with a
// face it passes from front to back, from the first cell of p's column
// (top first) that has one; NoGroundHeight when none.
float ProbeMeshGroundHeight(const TransformSlot& slot, V3 p);

}  // namespace korvend::collision
