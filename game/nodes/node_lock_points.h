#pragma once
// A node's lock points in world space: its kind's points in node space,
// turned by the world matrix's rotation, moved to the node's position, with
// the radius scaled by the display scale.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// A world lock point: x, y, z and radius.
struct WorldLockPoint {
  be_f32 point[3];
  be_f32 radius;
};

// The same point as host floats, for a pass that projects many.
struct HostLockPoint {
  float point[3];
  float radius;
};

// Up to max points before the end tag (-1); 0 without points or out.
int32_t GetNodeLockPoints(const Task7Node& node, WorldLockPoint* out, int32_t max);
// The same with host floats out: the node's matrix and position are read
// once for the whole list.
int32_t GetNodeLockPointsHost(const Task7Node& node, HostLockPoint* out, int32_t max);
// 1 after writing point `index`; 0 for a null out. A node without points,
// or an index that is negative or at or past the end tag, answers the
// node's position with radius 0, so a marker or an aimed shot still finds
// the node.
int32_t GetNodeLockPoint(const Task7Node& node, int32_t index, WorldLockPoint* out);

}  // namespace korvend::nodes
