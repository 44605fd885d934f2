#pragma once
// Marker nodes (kinds 19 and 21): a beam from the posed mount along the
// posed direction; the current player touching it sets the player's mark
// flag.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Kind 21 poses its mount in path mode first; kind 19 casts its beam from
// the zero vectors. Nothing is tested inside the trigger range, under mask
// bits 3 or once the mark flag is set.
void UpdateMarkerNode(Task7Node& node);

}  // namespace korvend::nodes
