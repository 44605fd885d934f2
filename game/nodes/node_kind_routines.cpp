#include "game/nodes/node_kind_routines.h"

#include <cstddef>

namespace korvend::nodes {
namespace {

constexpr size_t kKeptCalls = 256;
std::vector<KindRoutineCall> gCalls;

void Keep(KindRoutine routine, uint32_t target = 0u) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({routine, target});
}

}  // namespace

void PoseNodeModel(Task7Node&, int32_t, uint32_t target, uint32_t, uint32_t) { Keep(KindRoutine::kPose, target); }
void UpdateTrackingNode(Task7Node&) { Keep(KindRoutine::kTracking); }
void UpdateAnimatedLauncherNode(Task7Node&) { Keep(KindRoutine::kAnimatedLauncher); }
void UpdateMarkerNode(Task7Node&) { Keep(KindRoutine::kMarker); }
void UpdateLaunchedChildNode(Task7Node&) { Keep(KindRoutine::kLaunchedChild); }
uint32_t UpdatePlayerRelativeNode(Task7Node&) {
  Keep(KindRoutine::kPlayerRelative);
  return 1u;
}

const std::vector<KindRoutineCall>& KindRoutineCalls() { return gCalls; }
void ClearKindRoutineCalls() { gCalls.clear(); }

}  // namespace korvend::nodes
