#pragma once
// The 2D markers over a node: the marker pair of a counted node, made
// while the node is marked, and the status marker over the others while
// the player's status flag is set. Each is shown inside the screen window
// with a clear line of sight, placed over the node's screen position and
// animated; a hidden marker is only made transparent.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Nothing in a catch-up pass, so markers move once per displayed frame.
void UpdateNodeScreenMarkers(Task7Node& node);

}  // namespace korvend::nodes
