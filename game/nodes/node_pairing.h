#pragma once
// The pairing of a newly placed node of a paired kind with the node its
// link target names: each records the vector that leads to the other.

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"

namespace korvend::nodes {

// With a link target and a kind of flag 0x4: the last node of the list
// whose link id is that target (the node itself too) becomes the partner;
// partner.pairOffset = p - q, then node.pairOffset = q - p.
void LinkNodePair(NodeManagerWork* work, Task7Node& node);

}  // namespace korvend::nodes
