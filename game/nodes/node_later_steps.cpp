#include "game/nodes/node_later_steps.h"

namespace korvend::nodes {

void ArmChildNodes(Task7Node&) {}
void UpdateNodeScreenMarkers(Task7Node&) {}

}  // namespace korvend::nodes
