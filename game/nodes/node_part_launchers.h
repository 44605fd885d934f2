#pragma once
// The node kinds that launch from a posed mount: the tracking node (kind 9),
// which aims a lagging point at the reference point while it lies inside a
// cone ahead, and the animated launchers (kinds 14-16, 25-27), whose sprite
// animation steers the part offsets; both step along the model type's path
// and launch an actor at each step.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// The part offsets from the animation's frame values (zero without node
// flag 0x100); the animation rebinds at its end and stands while the
// countdown runs.
void AdvanceNodeSpriteAnim(Task7Node& node);
void UpdateTrackingNode(Task7Node& node);
void UpdateAnimatedLauncherNode(Task7Node& node);

}  // namespace korvend::nodes
