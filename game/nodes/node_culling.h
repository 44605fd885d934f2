#pragma once
// A node's projection, its distance from the player and whether it stays
// in play: a node that has passed behind the view (view depth above the
// base value) is finished unless it is exempt or a frame-relative still
// track short of the depth limit.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// Writes screenPosition, projectionScale and referenceDistance; 1 keeps
// the node, 0 finishes it. NaN depths never pass the depth tests.
uint32_t ProjectAndCullNode(Task7Node& node);

}  // namespace korvend::nodes
