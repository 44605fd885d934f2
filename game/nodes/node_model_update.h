#pragma once
// A scoring node's model instance refreshed once a frame: its placement and
// state packed into the update record, the two turret parts turned for the
// model types that have them, model type 25's yaw kept spinning.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

void UpdateNodeModelInstance(Task7Node& node);

}  // namespace korvend::nodes
