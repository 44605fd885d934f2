#pragma once
// The record of which kind routines the per-node update dispatched to (the
// pose, the tracking, animated launcher, marker and launched child updates,
// and the update of player-relative nodes), read by the update's tests.

#include "game/nodes/node_records.h"

#include <cstdint>
#include <vector>

namespace korvend::nodes {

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
