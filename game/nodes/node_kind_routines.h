#pragma once
// The routines of the node kinds that the per-node update calls: the model
// pose, the tracking, animated launcher, marker and launched child updates,
// and the update of player-relative nodes.
//
// Built only as far as the per-node update needs: each does nothing but
// count its call (the player-relative update keeps its node, 1), so the
// tests see which ran.

#include "game/nodes/node_records.h"

#include <cstdint>
#include <vector>

namespace korvend::nodes {

// Mode 4 is the plain pose; a null target leaves the part angles alone.
void PoseNodeModel(Task7Node& node, int32_t mode, uint32_t target, uint32_t out_a, uint32_t out_b);
void UpdateTrackingNode(Task7Node& node);
void UpdateAnimatedLauncherNode(Task7Node& node);
void UpdateMarkerNode(Task7Node& node);
void UpdateLaunchedChildNode(Task7Node& node);
uint32_t UpdatePlayerRelativeNode(Task7Node& node);

enum class KindRoutine {
  kPose,
  kTracking,
  kAnimatedLauncher,
  kMarker,
  kLaunchedChild,
  kPlayerRelative,
};
struct KindRoutineCall {
  KindRoutine routine;
  uint32_t target;  // PoseNodeModel's target, else 0
};
// The calls since the last clear (the last 256).
const std::vector<KindRoutineCall>& KindRoutineCalls();
void ClearKindRoutineCalls();

}  // namespace korvend::nodes
