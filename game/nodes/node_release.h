#pragma once
// Node retirement: the single way a node leaves play. A destroyed scoring
// node pays its score and destruction counts; then everything that presents
// the node is released and it is marked for removal, which the frame end's
// sweep carries out.

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// Pays (scoring nodes at strength 0 or less after the off-view finish) and
// tears down; marked nodes are retired again. The counters and the tracked
// node are the module pointer's work area's.
void RetireNode(Task7Node& node);
// The last node with this id of the live task 7: retired, 1; 0 for a
// negative id, no task or no such node.
int32_t RetireNodeById(int32_t id);
// Every node of the work area in list order.
void RetireAllNodes(NodeManagerWork& work);
// RetireAllNodes on the live task 7, when there is one (the stage events'
// quit path).
void ReleaseAllNodes();

}  // namespace korvend::nodes
