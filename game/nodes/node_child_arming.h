#pragma once
// A carrier's side of its child set: each frame it arms the children to
// leave next (the first child alone, then the rest of the first volley at
// once, then a volley per interval) and puts them on its placement, keeping
// its own flag 0x400 in step.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// Nothing for a child (kind 34); a node with no child attached clears its
// 0x400 only when its descriptor brings a child set.
void ArmChildNodes(Task7Node& node);
// The parent's position, vectors, world matrix, screen position, projection
// scale, anchor vector and aim angles, and its frame-relative bit, onto the
// child.
void CopyParentPlacement(Task7Node& child, const Task7Node& parent);

}  // namespace korvend::nodes
