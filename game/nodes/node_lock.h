#pragma once
// A node's lock-on: taken when one of its lock points lies under the
// player's lock cursor, counted down, released when the node leaves the
// view, passes the view plane, is hidden from the player or runs out of
// time before it is fully locked; a lock marker shows the aimed shots the
// node may still draw.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void UpdateNodeLock(Task7Node& node);
// The lock point index that took the lock, or -1.
int32_t TryLockNode(Task7Node& node);

}  // namespace korvend::nodes
