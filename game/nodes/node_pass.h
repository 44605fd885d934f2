#pragma once
// The per-frame step of one node: its time step from the player's speed,
// its countdown and age, hits, the per-node update and the steps after it,
// and its retirement when it is destroyed or its update ends it.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// Only a node in use, active and not pending removal is stepped.
void StepNode(Task7Node& node);
// The node's time step of this frame: the clock rate times the speed
// factor (slope x speed + unit, at least the minimum), or the plain rate
// under the player's status flag or node flag 0x10000.
float NodeFrameStep(const Task7Node& node);

// The two scratch bytes of the node being stepped, cleared before its
// update; the lock-on and the screen markers read what the update set.
extern uint8_t gNodeScratchA;
extern uint8_t gNodeScratchB;

}  // namespace korvend::nodes
