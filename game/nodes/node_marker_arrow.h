#pragma once
// A player-relative node's screen marker and direction arrow: the marker
// sits on the node's lifted screen point, kept inside the view's border
// (sliding to the edge along the line from the centre when the node is
// outside), and the arrow shares its position, turned to point beyond the
// edge toward the node.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Places sceneObjectD (marker) and sceneObjectE (arrow) and advances both
// animations; nothing while the display option is 4.
void UpdateNodeScreenMarker(Task7Node& node);

}  // namespace korvend::nodes
