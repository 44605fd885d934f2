/*
 * Takes, holds and releases a node's lock from the player's cursor, once per frame. UpdateNodeLock
 * first lets TryLockNode take or renew the lock, then counts its time down, tests the line to the
 * player, and either releases the lock or updates its marker. The flags, `selection_value`, the
 * aimed shot limit and count, and `linked_record` together describe one lock, so ReleaseLock
 * resets them together.
 */
#include "game/nodes/node_lock.h"

#include "game/collision/segment_queries.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lock_points.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_off_view_finish.h"
#include "game/nodes/node_pass.h"
#include "game/score/object_holder_task.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/score/view_settings.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::nodes {
namespace {

constexpr int32_t kLockCountCap = 3;
constexpr uint32_t kLockSkip = kNodeCarrying | kNodeSwitchedOff;
constexpr int32_t kPlainReticleMode = 2;

// The unit hits the node can still take.
int32_t UnitHitsLeft(const Task7Node& node) {
  const int32_t unit = NodeDamageUnit();
  // Rounds up, so a remainder costs one more hit: strength 25 with unit 10 gives 3, and strength 0
  // gives 0.
  return node.strength / unit + (node.strength % unit != 0 ? 1 : 0);
}

float CursorRadius() {
  const bool scales = player::PlayerGetStatusFlag() != 0u || settings::OptionByteTwoIsOne() != 0u;
  const float r = scales ? *kNodeLockRadiusFactor * player::PlayerGetReticleFade() : static_cast<float>(*kNodeLockRadius);
  return r * score::GetViewHeight();
}

// The first of up to ten lock points under the cursor, or -1.
int32_t PointUnderCursor(const Task7Node& node, const be_f32* cursor, float r) {
  HostLockPoint points[kMaxLockPoints];
  const int32_t k = GetNodeLockPointsHost(node, points, kMaxLockPoints);
  if (k == 0) return -1;
  const math::ViewProjector view;
  const float cx = cursor[0], cy = cursor[1];
  for (int32_t i = 0; i < k; ++i) {
    float q[3];
    const float s = view.Project(points[i].point, q);
    const float dx = q[0] - cx;
    const float dy = q[1] - cy;
    // The point's radius is scaled by its projection before the cursor radius is added, so the two
    // are compared in screen units. Comparing squares avoids a square root.
    const float reach = points[i].radius * s + r;
    if (dx * dx + dy * dy <= reach * reach) return i;
  }
  return -1;
}

int32_t LockCue(int32_t limit) {
  if (limit == 2) return 0x10078;
  return limit == 3 ? 0x10077 : 0x100CB;
}

bool ShouldRelease(const Task7Node& node, uint32_t blocked) {
  // In the plain reticle mode, leaving the view does not release the lock; the depth, time, limit
  // and line tests below still do.
  if (player::PlayerGetTripleB(player::FloatOut(), player::FloatOut(), player::FloatOut()) != kPlainReticleMode &&
      !IsNodeInView(node, node.size_factor))
    return true;
  if (node.screen_position[2] >= *math::kZero) return true;
  // Running out of time matters only until the node is fully locked.
  if ((node.flags & kNodeFullyLocked) == 0u && node.selection_value < 1) return true;
  return node.aimed_shot_limit == 0 || blocked != 0u;
}

// The zeroed limit and count also let TryLockNode take the node again later, as it refuses while a
// shot is counted or the limit already covers the hits left.
void ReleaseLock(Task7Node& node) {
  node.flags = node.flags & ~(kNodeLocked | kNodeFullyLocked);
  node.selection_value = 0;
  node.aimed_shot_limit = 0;
  node.aimed_shot_count = 0;
  node.linked_record = score::SetRecordFlagByte(node.linked_record);
  node.linked_record = 0u;
}

void ShowMarker(Task7Node& node) {
  // The record is made once per lock, so the cues sound when the marker first appears and not on
  // each frame.
  if (node.linked_record == 0u) {
    node.linked_record = score::AddHolderEntry(0);
    if (flow::GetGameByteH() != 0u) PlaySoundUnlessMuted(0x100EA);
    PlayNodeCue(LockCue(node.aimed_shot_limit), *kNodeLockCueVolume);
  }
  if (node.linked_record == 0u) return;
  // Shows the aimed shots still open: limit 3 with one counted gives 2. The clamp keeps the number
  // within 0 to 3 if the count passes the limit.
  const int32_t n = std::clamp(node.aimed_shot_limit - node.aimed_shot_count, 0, kLockCountCap);
  GuestStackScratch point(sizeof(WorldLockPoint));
  WorldLockPoint& w = *point.as<WorldLockPoint>();
  if (GetNodeLockPoint(node, node.point_index, &w) == 1) score::SetHolderEntry(node.linked_record, point.address(), n);
}

}  // namespace

int32_t TryLockNode(Task7Node& node) {
  const float d = node.screen_position[2];
  if (d >= *math::kZero) return -1;
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (work == nullptr || d >= work->reference_screen_point[2] - *kNodeLockDepthMargin) return -1;
  if (node.aimed_shot_count > 0) return -1;
  const int32_t u = UnitHitsLeft(node);
  // An existing lock is renewed only if more unit hits remain than its limit. With 5 left and a
  // limit of 3 the time restarts while the cursor stays on a point; with 2 left and a limit of 2
  // it runs down.
  if (u <= node.aimed_shot_limit) return -1;
  GuestStackScratch scratch(8);
  be_f32* cursor = scratch.as<be_f32>();
  if (player::PlayerGetReticlePoint(GuestPtrTo(cursor)) == 0u) return -1;
  const float r = CursorRadius();
  // This option setting takes point 0 without testing the cursor's distance, though a reticle
  // point must still be available.
  const int32_t i = settings::OptionByteTwoIsThree() != 0u ? 0 : PointUnderCursor(node, cursor, r);
  if (i < 0) return -1;
  node.flags = node.flags | kNodeLocked;
  // 1, 2 or 3 hits left give that limit; 4 or more give 3.
  node.aimed_shot_limit = u < 4 ? u : kLockCountCap;
  node.selection_value = tasks::ScaleByFrameFactorToInt(*kNodeLockTime);
  node.point_index = i;
  return i;
}

void UpdateNodeLock(Task7Node& node) {
  if (tasks::IsCatchUpPass() != 0u) return;
  if ((node.flags & kLockSkip) != 0u) return;
  TryLockNode(node);
  // Tests the flag rather than TryLockNode's result, because a lock taken on an earlier frame must
  // still be counted down and checked.
  if ((node.flags & kNodeLocked) == 0u) return;
  if (node.selection_value > 0) node.selection_value = node.selection_value - 1;
  GuestStackScratch scratch(16);
  be_f32* p = scratch.as<be_f32>();
  player::PlayerGetPosition(GuestPtrTo(p));
  gNodeScratchA = 1;
  const uint32_t blocked = collision::TestSegmentAgainstSlots(GuestPtrTo(&node.position[0]), GuestPtrTo(p)) != 0 ? 1u : 0u;
  gNodeScratchB = static_cast<uint8_t>(blocked);
  // The check also covers a lock taken in this very call, so a node hidden from the player is
  // released before any marker or cue appears.
  if (ShouldRelease(node, blocked)) {
    ReleaseLock(node);
    return;
  }
  ShowMarker(node);
}

}  // namespace korvend::nodes
