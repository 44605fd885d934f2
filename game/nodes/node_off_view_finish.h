#pragma once
// A retired node that still has strength, out of view and ahead of the
// view origin, is finished by the first shot still aimed at it: the
// destruction counts as that shot's.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Then a node with no strength left is credited and registered destroyed.
void FinishAimedNodeOffView(Task7Node& node);
// Whether the sphere of `radius` at the node's position, moved by the view
// matrix, lies in the view.
bool IsNodeInView(const Task7Node& node, float radius);

}  // namespace korvend::nodes
