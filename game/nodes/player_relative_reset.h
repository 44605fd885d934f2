#pragma once
// The starting state of a player-relative node's motion block: on the
// first set-up the node keeps its position; after it has left it re-enters
// beside the player on the side of its last bank.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Resets the motion block (form by kind, starting values, the set-up bit;
// bit 0x01000000 survives), the model instance's flags 0x8 and 0x800 and
// sets node flag 0x80000. A player value of 0 under the drift scale gives a
// drift scale of 0 (logged once).
void ResetNodeMotion(Task7Node& node);

}  // namespace korvend::nodes
