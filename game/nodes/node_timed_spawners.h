#pragma once
// The two timers by which a node launches actors while its flags say so:
// the path spawner, which drops a chaser (actor kind 3) at the next point of
// its model type's path each time its timer runs out, and the fire timer,
// which fires a shot from the model's fixed launch point.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Does nothing for a model type without a path; a refused launch leaves the
// timer run out, so the next frame tries the next point.
void RunNodePathSpawner(Task7Node& node);
void RunNodeFireTimer(Task7Node& node);

}  // namespace korvend::nodes
