#pragma once
// The kind routines the per-node update dispatches to, and the record of
// which it ran (the pose, the tracking, animated launcher, marker and
// launched child updates, and the update of player-relative nodes), read by
// the update's tests.
//
// The player-relative update is still an empty form: it does nothing but
// appear in the record and keeps its node (1).

#include "game/nodes/node_records.h"

#include <cstdint>
#include <vector>

namespace korvend::nodes {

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
// Adds a dispatched routine to the record.
void NoteKindRoutine(KindRoutine routine, uint32_t target = 0u);
// The calls since the last clear (the last 256).
const std::vector<KindRoutineCall>& KindRoutineCalls();
void ClearKindRoutineCalls();

}  // namespace korvend::nodes
