#include "game/nodes/node_later_steps.h"

namespace korvend::nodes {

void ApplyNodeHits(Task7Node&) {}
void FinishAimedNodeOffView(Task7Node&) {}
void UpdateNodeLock(Task7Node&) {}
void RunNodeEventList(Task7Node&) {}
void ArmChildNodes(Task7Node&) {}
void UpdateNodeScreenMarkers(Task7Node&) {}

}  // namespace korvend::nodes
