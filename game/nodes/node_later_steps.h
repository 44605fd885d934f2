#pragma once
// The per-node steps of the node pass that later work fills in: hits, the
// event list, the child arming, the lock-on, the screen markers and the
// off-view finish of aimed nodes.
//
// Built only as far as the pass needs: each does nothing.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void ApplyNodeHits(Task7Node& node);
void FinishAimedNodeOffView(Task7Node& node);
void UpdateNodeLock(Task7Node& node);
void RunNodeEventList(Task7Node& node);
void ArmChildNodes(Task7Node& node);
void UpdateNodeScreenMarkers(Task7Node& node);

}  // namespace korvend::nodes
