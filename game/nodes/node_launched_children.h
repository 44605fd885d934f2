#pragma once
// A carried child (kind 34): attached, it takes its parent's placement;
// armed, it waits out its release delay; released, it leaves along a fan
// direction from the parent's orientation and flies under drag and gravity
// trailing effect kind 27 until its timer runs out.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// No parent retires the child unless it is flying.
void UpdateLaunchedChildNode(Task7Node& node);
// The child's launch direction (its ordinal picks the fan side and size)
// and the parent's forward axis, three floats each; nothing without the
// direction output.
void ComputeChildLaunchVectors(const Task7Node& parent, const Task7Node& child, uint32_t direction_out,
                               uint32_t forward_out);
// No trail yet, unit factors, the initial sizes, no spin, and the release
// matrices: the world matrix and its inverse.
void InitChildTrailState(Task7Node& node);
// The trail effect made (retried each frame until one is) or moved, its
// flicker, sizes (never below zero), spins and factor.
void UpdateChildTrailEffect(Task7Node& node);

}  // namespace korvend::nodes
