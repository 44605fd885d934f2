/*
 * Walks a rig's node tree from the root down, building each node's pose on the matrix stack and
 * storing it in the node. RunWalk starts WalkNode, which pushes the parent's pose, applies the
 * node by its kind, stores the top and recurses into the children before it pops. One Walk record
 * carries the inputs and the step budget through the recursion and brings back why it stopped.
 */
#include "game/figures/pose/pose_nodes.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/pose/pose_solver.h"
#include "game/figures/pose/pose_vectors.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

struct Walk {
  uint16_t anim_flags;
  uint32_t skip_word;
  float t;
  // Drops by one per node entered; a true tree never needs more than its node count, but shared or
  // circular child links do.
  uint32_t steps_left;
  bool stopped = false;  // a limit was reached: the rest of the walk is left out
  bool too_deep = false;
  uint32_t stop_node = 0;
};

void ApplyBone(PoseRigNode& node, float t) {
  const float zero = math::kZero->get();
  SetVec3(node.translation, node.channels[kPoseTranslationChannels].rest_value, zero, zero);
  math::MatrixTranslate(node.translation[0], zero, zero);
  // Cleared after the translation, so the offset still follows the axes of the incoming pose.
  if (node.clear_rotation != 0) math::MatrixClearRotation();
  SetVec3(node.rotation, zero, zero, zero);
  ApplyPoseScaleStep(node, t);
}

void ApplyNodeKind(PoseRigNode& node, const Walk& walk) {
  switch (node.kind) {
    case 0:
    case 1:
      ApplyNodeChannels(node, walk.t);
      break;
    case kPoseNodeSolved:
      ApplyNodeChannels(node, walk.t);
      // The solver turns a copy of the top, so this node is stored without that turn.
      math::MatrixPush();
      SolveNodeOrientation(node, walk.anim_flags, walk.t);
      math::MatrixPop();
      break;
    case kPoseNodeStored:
      math::MatrixLoad(GuestPtrTo(node.pose_matrix));
      break;
    case kPoseNodeBone:
      ApplyBone(node, walk.t);
      break;
    default:
      break;
  }
}

void WalkNode(PoseRigNode& node, Walk& walk, uint32_t depth) {
  // Bit 0 arms the skip and the rest is the index: 11 leaves out node 5 and its whole subtree.
  if ((walk.skip_word & 1u) != 0 && node.index == (walk.skip_word >> 1)) return;
  // Returning before the push keeps pushes and pops paired on a stopped walk.
  if (depth == kPoseWalkDepthLimit || walk.steps_left == 0) {
    walk.stopped = true;
    walk.stop_node = node.index;
    walk.too_deep = depth == kPoseWalkDepthLimit;
    return;
  }
  --walk.steps_left;
  math::MatrixPush();
  ApplyNodeKind(node, walk);
  math::MatrixStore(GuestPtrTo(node.pose_matrix));
  for (uint32_t j = 0; j < node.child_count && !walk.stopped; ++j) WalkNode(*node.children[j], walk, depth + 1);
  math::MatrixPop();
}

Walk RunWalk(PoseRigNode& node, uint16_t anim_flags, uint32_t skip_word, float t, uint32_t step_limit) {
  Walk walk{anim_flags, skip_word, t, step_limit};
  WalkNode(node, walk, 0);
  return walk;
}

void LogStoppedWalk(const Walk& walk) {
  VELA_LOG("figures", spdlog::level::warn, "pose rig walk {} at node {}; the walk stops there",
           walk.too_deep ? "deeper than 64 nodes" : "longer than the rig's nodes", walk.stop_node);
}

}  // namespace

void SolvePoseTree(GuestPtr<PoseRig> rig, float t) {
  if (!rig) return;
  math::MatrixPushIdentity();
  const Walk walk =
      RunWalk(*rig->nodes, rig->anim_flags, rig->skip_word, t, static_cast<uint32_t>(rig->node_count.get()));
  math::MatrixPop();
  if (walk.stopped && rig->walk_stop_logged == 0) {
    LogStoppedWalk(walk);
    rig->walk_stop_logged = 1;
  }
}

// Starts from the caller's top matrix instead of identity, and warns on every stopped call.
void WalkPoseTree(PoseRigNode& node, uint16_t anim_flags, uint32_t skip_word, float t, uint32_t step_limit) {
  const Walk walk = RunWalk(node, anim_flags, skip_word, t, step_limit);
  if (walk.stopped) LogStoppedWalk(walk);
}

}  // namespace korvend::figures
