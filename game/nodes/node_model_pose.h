#pragma once
// A node's posed part: the node's matrix moved to its model type's mount,
// turned by the mount's angles, an aim that approaches a target at a
// limited rate, and in path mode a step along the type's path that hands
// out the posed point and forward direction for a launch.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr int32_t kPosePlainMode = 4;
inline constexpr int32_t kPosePathMode = 8;

// 1 on a path-mode frame in which the path advanced (the outputs that are
// given were written: three floats each), else 0; 0 at once for a model
// type without a path header, and in plain mode without the type's second
// list or for any frame that does not advance. A target (three floats) turns
// the part angles toward it whichever the mode.
uint32_t PoseNodeModel(Task7Node& node, int32_t mode, uint32_t target, uint32_t point_out, uint32_t direction_out);

// current + (target - current) x gain, the step at least the minimum step
// (never passing the target) when that is above zero, and at most the
// maximum step when that is above zero (that limit wins).
float ApproachValue(float current, float target, float gain, float minimum_step, float maximum_step);

}  // namespace korvend::nodes
