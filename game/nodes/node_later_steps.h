#pragma once
// The per-node step of the node pass that later work fills in: the screen
// markers.
//
// Built only as far as the pass needs: each does nothing.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void UpdateNodeScreenMarkers(Task7Node& node);

}  // namespace korvend::nodes
