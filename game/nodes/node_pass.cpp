/*
 * Takes one node through a frame in a fixed order. The time step is stored first because the
 * countdown, the age and the sprite animations all run on it, and hits are applied before the
 * update so that a node destroyed this frame is retired without running it. Events, children, lock
 * and model refresh follow only for a node that survives both checks.
 */
#include "game/nodes/node_pass.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_event_list.h"
#include "game/nodes/node_child_arming.h"
#include "game/nodes/node_lock.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_model_update.h"
#include "game/nodes/node_update.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_screen_markers.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_pointer.h"

#include <cmath>

namespace korvend::nodes {

uint8_t gNodeScratchA = 0;
uint8_t gNodeScratchB = 0;

namespace {

// Masking all three bits and comparing with two of them tests in one go that the removal bit is
// clear.
constexpr uint32_t kSteppable = kNodeInUse | kNodeRemovalPending | kNodeActive;

// Flag 0x1 again when the node this one belongs to (the last one whose
// link id is this node's link target) was placed not tallied.
void RefreshLinkedUntallied(Task7Node& node) {
  node.flags = node.flags & ~kNodeLinkedUntallied;
  if (node.link_target_id <= 0) return;
  const NodeManagerWork* work = FindTask7();
  if (work == nullptr) return;
  const Task7Node* owner = nullptr;
  ForEachNode(work->container, [&](Task7Node& n) {
    if (n.link_id == node.link_target_id) owner = &n;
  });
  if (owner != nullptr && owner->descriptor != 0u &&
      (GuestRecord<NodeDescriptor>(owner->descriptor)->flags & kDescriptorUntallied) != 0u) {
    node.flags = node.flags | kNodeLinkedUntallied;
  }
}

void RetireWithMarkers(Task7Node& node) {
  UpdateNodeScreenMarkers(node);
  RetireNode(node);
}

}  // namespace

float NodeFrameStep(const Task7Node& node) {
  const float rate = tasks::GetGameClockRate();
  if (player::PlayerGetStatusFlag() != 0u || (node.flags & kNodeIgnoresSpeed) != 0u) return rate;
  const float s = player::PlayerGetScalarB();
  float factor = *math::kOne;
  if (s != *math::kZero) {
    float positive = 0.0f;
    float negative = 0.0f;
    GetNodeSpeedSlopes(&positive, &negative);
    // Each sign of the speed has its own slope. A slope of 0.5 gives a factor of 1.2 at speed 0.4;
    // at speed -3 it gives -0.5, which a minimum of 0.1 would raise to 0.1.
    const float slope = s < *math::kZero ? negative : positive;
    factor = std::fmaf(slope, s, *math::kOne);
    if (factor < *kNodeSpeedFactorMinimum) factor = *kNodeSpeedFactorMinimum;
  }
  return factor * rate;
}

void StepNode(Task7Node& node) {
  if ((node.flags & kSteppable) != (kNodeInUse | kNodeActive)) return;
  node.frame_step = NodeFrameStep(node);
  const float base = *math::kZero;
  if (node.countdown > base) {
    const float left = node.countdown - node.frame_step;
    // Stops at zero: 0.3 left and a step of 0.5 give 0, not -0.2.
    node.countdown = left <= base ? base : left;
  }
  node.age = node.age + node.frame_step;
  ApplyNodeHits(node);
  gNodeScratchA = 0;
  gNodeScratchB = 0;
  // Cleared before the update, which may set it again, so the model refresh below sees only this
  // frame's launch.
  node.flags = node.flags & ~kNodePathLaunched;
  if (node.strength <= 0) {
    RetireWithMarkers(node);
  } else if ((UpdateNode(node) & 0xFFu) == 0u) {
    RetireWithMarkers(node);
  } else {
    RunNodeEventList(node);
    ArmChildNodes(node);
    UpdateNodeLock(node);
    RefreshLinkedUntallied(node);
    if ((node.flags & kNodeScoring) != 0u) UpdateNodeModelInstance(node);
    UpdateNodeScreenMarkers(node);
  }
  node.flags = node.flags & ~kNodeUndamped;
}

}  // namespace korvend::nodes
