#pragma once
// The frame end of the node manager: the census of the live nodes, the two
// status bits the rest of the game polls (`NoBlockers`, `ScriptComplete`),
// the comment when a wave's last active node is gone while more wait, the
// sweep of retired nodes and the rebuilt list of locked nodes.

#include "game/nodes/node_manager_work.h"

namespace korvend::nodes {

void TakeNodeCensus(NodeManagerWork& work);
void FinishNodeFrame(NodeManagerWork& work);

}  // namespace korvend::nodes
