#pragma once
// The points a node's model type offers its launches (the type word's point
// table), the walk along a point list, the launch direction's normalising
// and the launch timers' clock.

#include "game/nodes/node_records.h"
#include "game/scene/model_instance_types.h"

#include <cstdint>

namespace korvend::nodes {

// The point table of the node's model type (the kind entry's first word),
// null when the type has none.
const scene::TypePointTable* NodePointTable(const Task7Node& node);
// index + 1, or 0 when the point there is the list's end marker; stored in
// `index` and answered.
int32_t AdvancePointIndex(uint32_t list, be_i32& index);
const scene::TypeEmitPoint& PointAt(uint32_t list, int32_t index);

// `d` scaled to unit length into `out`; a zero vector (a node whose matrix
// was never built) stays zero rather than turning into NaNs.
void NormalizeLaunchDirection(const float (&d)[3], be_f32* out);

// Runs a launch timer down by one frame (the unit value, or the actor pool's
// value 0 while the player's status flag is set) when it is above the base
// value; true while it is still above it.
bool RunLaunchTimer(be_f32& timer);

}  // namespace korvend::nodes
