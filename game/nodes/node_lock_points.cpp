/*
 * Turns a kind's lock points from node space into world space, using the node's matrix, position
 * and display scale. The list has no stored length: a tag of -1 ends it, so every reader must stop
 * there or at its own limit. The two list functions differ only in writing guest or host records.
 */
#include "game/nodes/node_lock_points.h"

#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_kinds.h"
#include "generated/default/guest_pointer.h"

#include <cmath>

namespace korvend::nodes {
namespace {

// Does no bounds check; callers must have ruled out a null list and must not go past the end tag.
const NodeLockPoint& PointAt(const Task7Node& node, int32_t i) {
  return GuestRecord<NodeLockPoint>(node.points + static_cast<uint32_t>(i) * sizeof(NodeLockPoint))[0];
}

// The node's rotation rows, position and display scale read once.
struct NodeSpace {
  float rows[3][3];
  float position[3];
  float scale;

  explicit NodeSpace(const Task7Node& node) {
    for (int r = 0; r < 3; ++r) {
      // The matrix has four floats to a row, so row 1 starts at element 4 and the fourth column is
      // left out; the translation comes from `position`.
      for (int c = 0; c < 3; ++c) rows[r][c] = node.world_matrix[r * 4 + c];
      position[r] = node.position[r];
    }
    scale = node.display_scale;
  }

  // The rows of the matrix's upper-left 3 x 3 times the node-space point.
  HostLockPoint Place(const NodeLockPoint& p) const {
    const float x = p.point[0], y = p.point[1], z = p.point[2];
    HostLockPoint out;
    for (int r = 0; r < 3; ++r) {
      const float* row = rows[r];
      // The fused steps round once each, so writing them as plain products and sums could change
      // the last bits of the result.
      out.point[r] = position[r] + (std::fmaf(row[2], z, std::fmaf(row[1], y, row[0] * x)));
    }
    out.radius = p.radius * scale;
    return out;
  }
};

void Store(const HostLockPoint& p, WorldLockPoint& out) {
  for (int i = 0; i < 3; ++i) out.point[i] = p.point[i];
  out.radius = p.radius;
}

// Whether `index` lies before the end tag.
bool IsListed(const Task7Node& node, int32_t index) {
  if (node.points == 0u || index < 0) return false;
  // Every tag up to the index is checked, since an entry beyond the end tag is not part of the
  // list and its own tag proves nothing.
  for (int32_t i = 0; i <= index; ++i) {
    if (PointAt(node, i).tag == -1) return false;
  }
  return true;
}

}  // namespace

int32_t GetNodeLockPoints(const Task7Node& node, WorldLockPoint* out, int32_t max) {
  if (node.points == 0u || out == nullptr) return 0;
  const NodeSpace space(node);
  for (int32_t i = 0; i < max; ++i) {
    const NodeLockPoint& p = PointAt(node, i);
    // The index of the end tag equals the number of points written: a tag of -1 at entry 3 returns
    // 3. A list longer than `max` is cut there.
    if (p.tag == -1) return i;
    Store(space.Place(p), out[i]);
  }
  return max;
}

KORVEND_FMA_CLONES int32_t GetNodeLockPointsHost(const Task7Node& node, HostLockPoint* out, int32_t max) {
  if (node.points == 0u || out == nullptr) return 0;
  const NodeSpace space(node);
  for (int32_t i = 0; i < max; ++i) {
    const NodeLockPoint& p = PointAt(node, i);
    if (p.tag == -1) return i;
    out[i] = space.Place(p);
  }
  return max;
}

int32_t GetNodeLockPoint(const Task7Node& node, int32_t index, WorldLockPoint* out) {
  if (out == nullptr) return 0;
  // An unlisted index still succeeds, giving the node's position with zero radius, so a marker has
  // a place even on a node without lock points.
  if (!IsListed(node, index)) {
    for (int i = 0; i < 3; ++i) out->point[i] = static_cast<float>(node.position[i]);
    out->radius = *math::kZero;
    return 1;
  }
  Store(NodeSpace(node).Place(PointAt(node, index)), *out);
  return 1;
}

}  // namespace korvend::nodes
