/*
 * Supplies the screen marker step as a call without effect.
 */
#include "game/nodes/node_later_steps.h"

namespace korvend::nodes {

void UpdateNodeScreenMarkers(Task7Node&) {}

}  // namespace korvend::nodes
