/*
 * Runs one node's frame: movement, culling, transform, the routine for its kind, then sounds.
 * Tracked nodes hand everything before the sounds to UpdatePlayerRelativeNode. For the others the
 * order matters, since the kind routines and the loop cue use the matrix and scale that
 * UpdateNodeTransform has just built. The result is that of the placement or player-relative step,
 * or 0 for a culled node.
 */
#include "game/nodes/node_update.h"

#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_culling.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kind_routines.h"
#include "game/nodes/player_relative_update.h"
#include "game/nodes/node_launched_children.h"
#include "game/nodes/node_marker_beam.h"
#include "game/nodes/node_model_pose.h"
#include "game/nodes/node_part_launchers.h"
#include "game/nodes/node_timed_spawners.h"
#include "game/nodes/node_placement.h"
#include "game/nodes/node_push_out.h"
#include "game/nodes/node_sounds.h"
#include "game/nodes/node_transform.h"
#include "game/audio/counted_sounds.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_manager_task.h"
#include "generated/default/guest_pointer.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kSoundsMuted = 0x2;
constexpr int32_t kSpawnerCue = 0x10117;
constexpr int32_t kSpawnerActorKind = 3;

void RunFlagDrivenSteps(Task7Node& n) {
  if ((n.flags & kNodeStepsSuppressed) != 0u) return;
  if ((n.flags & kNodeLoopingSpawner) != 0u) {
    RunNodePathSpawner(n);
    // Started once and then held. While blocked the handle stays 0, so each later call tests again
    // and the cue starts when the block ends.
    if (n.one_shot_voice == 0u) {
      const bool blocked = flow::TestGameMaskWord(kSoundsMuted) != 0u || IsActorKindBlocked(kSpawnerActorKind) != 0u;
      n.one_shot_voice = blocked ? 0u : audio::PlaySoundPlain(kSpawnerCue);
    }
  }
  if ((n.flags & kNodeFireTimer) != 0u) RunNodeFireTimer(n);
}

void PoseAndCheckRange(Task7Node& n) {
  NodeManagerWork* work = LiveNodeManagerWork();
  // Kind 18, or a missing work area, poses without a target, which is passed as address 0.
  const uint32_t target =
      n.kind != 18 && work != nullptr ? GuestPtrTo(&work->reference_point[0]).address() : 0u;
  NoteKindRoutine(KindRoutine::kPose, target);
  PoseNodeModel(n, kPosePlainMode, target, 0u, 0u);
  StampTriggerRange(n, *kNodeTriggerRangeA);
}

void RunLaunchedChild(Task7Node& n) {
  NoteKindRoutine(KindRoutine::kLaunchedChild);
  UpdateLaunchedChildNode(n);
}

void RunKindRoutine(Task7Node& n) {
  const int32_t kind = n.kind;
  // Without the scoring flag only kind 34 has a routine; the switch below is for scoring nodes.
  if ((n.flags & kNodeScoring) == 0u) {
    if (kind == 34) RunLaunchedChild(n);
    return;
  }
  switch (kind) {
    case 9:
      NoteKindRoutine(KindRoutine::kTracking);
      UpdateTrackingNode(n);
      return;
    case 14: case 15: case 16: case 25: case 26: case 27:
      NoteKindRoutine(KindRoutine::kAnimatedLauncher);
      UpdateAnimatedLauncherNode(n);
      return;
    case 17: case 18: case 20: PoseAndCheckRange(n); return;
    case 19: case 21:
      NoteKindRoutine(KindRoutine::kMarker);
      UpdateMarkerNode(n);
      return;
    case 22: case 23: case 24: StampTriggerRange(n, *kNodeTriggerRangeB); return;
    case 29: return;
    case 34: RunLaunchedChild(n); return;
    default: RunFlagDrivenSteps(n); return;
  }
}

// The one-shot voice goes once the node has left its spawner state.
void ReleaseOneShotVoice(Task7Node& n) {
  // The voice is kept only with the spawner flag set and the suppressed flag clear. Suppressing a
  // spawner therefore releases it, and RunFlagDrivenSteps starts a new one afterwards.
  if ((n.flags & (kNodeLoopingSpawner | kNodeStepsSuppressed)) == kNodeLoopingSpawner) return;
  ReleaseNodeOneShotVoice(n);
}

}  // namespace

bool StampTriggerRange(Task7Node& node, float fallback) {
  // A range of zero or less in the node means the caller's fallback is used.
  const float range = node.trigger_range > *math::kZero ? static_cast<float>(node.trigger_range) : fallback;
  // The distance must be strictly smaller: range 50 at distance 50 is outside and leaves
  // in_range_time as it was.
  if (!(range > node.reference_distance)) return false;
  node.in_range_time = node.age + node.frame_step;
  return true;
}

uint32_t UpdateNode(Task7Node& node) {
  // Saved before anything below can change the depth, because PlayPassByCue needs both values to
  // find a crossing.
  const float old_depth = node.screen_position[2];
  const uint32_t descriptor_flags = GuestRecord<NodeDescriptor>(node.descriptor)->flags;
  uint32_t result;
  if ((descriptor_flags & kDescriptorTracked) != 0u) {
    result = UpdatePlayerRelativeNode(node);
  } else {
    if ((node.flags & kNodeUndamped) == 0u) {
      for (int i = 0; i < 3; ++i) node.damped_vector[i] = node.damped_vector[i] * *kNodeDampingFactor;
    }
    result = UpdateNodePlacement(node);
    // A culled node stops here, so its voices are neither re-levelled nor released in this call.
    if (ProjectAndCullNode(node) == 0u) return 0u;
    UpdateNodeTransform(node);
    PushNodeFromPlayer(node);
    RunKindRoutine(node);
  }
  PlayPassByCue(node, old_depth);
  UpdateNodeLoopCue(node);
  ReleaseOneShotVoice(node);
  return result;
}

}  // namespace korvend::nodes
