#pragma once
// One actor launched from a point of the node's model type: the point
// carried through the node's matrix and its aim part's pose, the actor kind
// chosen by the node's kind, and the launch warning that every 10 to 15
// launches across all nodes brings.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// Requested kind 12 launches from the type's fixed point, every other from
// the next point of its launch list; requested kind 6 becomes 6 to 9. Does
// nothing without the point table or the list (or point) it needs.
void LaunchActorFromModelPoint(Task7Node& node, int32_t requested_kind, int32_t launch_mode, float value_c,
                               float value_d);

}  // namespace korvend::nodes
