/*
 * Walks the node container once per pass and brings waiting nodes to life. The pass picks nodes by
 * their flags, ActivateWaiting runs the start delay down and then calls ActivateNode, which resets
 * the per-activation values, places the node and has SetUpNodeMotion derive its path from that
 * placement. Position must therefore be final before the motion set-up reads it. The work record
 * carries the state shared between nodes: the tracked node, the activation count and the warning
 * countdown.
 */
#include "game/nodes/node_activation.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/game_state.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/math/view_projection.h"
#include "game/models/sprite_anim.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/score/view_settings.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_life.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <bit>
#include <cmath>

namespace korvend::nodes {
namespace {

// Used as a mask whose result must equal kNodeInUse alone: a node waits only while it is in use
// and the removal, active and untallied bits are all clear.
constexpr uint32_t kWaiting = kNodeInUse | kNodeRemovalPending | kNodeActive | kNodeUntallied;
constexpr uint32_t kLtetNodeEntryKind = 5;
constexpr uint32_t kNoLtetEntry = 255;
constexpr int32_t kMarkerKind = 35;
constexpr uint32_t kMarkerInstanceFlag = 0x800;
constexpr int32_t kWarningCountdownBase = 10;

const NodeDescriptor& DescriptorOf(const Task7Node& n) { return *GuestRecord<NodeDescriptor>(n.descriptor); }

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// The warning for a node that became active at a view depth below the base
// value, by the side its projected x is on; the countdown re-armed to
// 10..15. A node at any other depth leaves the countdown run out, so the
// next activation checks again.
void WarnIfBehindView(NodeManagerWork& work, Task7Node& n) {
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> p(scratch.address());
  for (int i = 0; i < 3; ++i) p[i] = *math::kZero;
  math::ViewProjectPoint(GuestPtrTo(&n.position[0]), p);
  // Written as a negated less-than, so a depth that is not a number also returns here, with no
  // overlay and the countdown left as it is.
  if (!(static_cast<float>(p[2]) < *math::kZero)) return;
  const float limit = (score::GetViewWidth() * *kNodeWarningWidthFactor) * *kNodeWarningScaleFactor;
  const float x = p[0];
  if (x < -limit) {
    camera::StartOverlayEffectRandomB(0x55003340, 0x55003216, 0x55003344);
  } else if (x > limit) {
    camera::StartOverlayEffectRandomC(0x55003212, 0x5500333D, 0x55003214, 0x5500333F);
  } else {
    camera::StartOverlayEffectRandomC(0x55003218, 0x55003347, 0x55013225, 0x55003349);
  }
  work.offscreen_warning_countdown = math::RandomIntRange(0, 5) + kWarningCountdownBase;
}

// The delay is clamped at the base value, and reaching it still ends the pass for this node. With
// a base of 0 and a step of 1, a delay of 2.5 goes to 1.5, 0.5 and 0 over three passes, and the
// node activates on the fourth.
void ActivateWaiting(NodeManagerWork& work, Task7Node& n) {
  const float base = *math::kZero;
  if (n.start_delay > base) {
    const float left = n.start_delay - *math::kOne;
    n.start_delay = left <= base ? base : left;
    return;
  }
  // Recorded ahead of the force-complete test, so a tracked node is noted even when that flag
  // keeps it from activating.
  if ((DescriptorOf(n).flags & kDescriptorTracked) != 0u) work.tracked_node = GuestPtrTo(&n).address();
  if ((work.manager_flags & kForceComplete) != 0u) return;
  ActivateNode(n);
  work.activated_count = work.activated_count + 1;
  work.offscreen_warning_countdown = work.offscreen_warning_countdown - 1;
  // The countdown falls with each activation, also while the stage flag suppresses the warning, so
  // it can go well below zero; the test is for that reason not an equality.
  if (work.offscreen_warning_countdown <= 0 && flow::GetStageTableFlag(flow::GetStageNumber()) == 0u) {
    WarnIfBehindView(work, n);
  }
}

}  // namespace

void RunNodeActivationPass(NodeManagerWork& work) {
  ForEachNode(work.container, [&](Task7Node& n) {
    if ((n.flags & kWaiting) == kNodeInUse) ActivateWaiting(work, n);
  });
}

// Expects valid descriptor and kind entry addresses, since both are dereferenced at once. The
// active bit set here is what takes the node out of the next activation pass.
void ActivateNode(Task7Node& n) {
  const NodeDescriptor& d = DescriptorOf(n);
  const NodeKindEntry& kind = *GuestRecord<NodeKindEntry>(n.kind_entry);
  n.flags = n.flags | kNodeActive;
  n.hit_radius = *kNodeDefaultHitRadius;
  n.points = kind.lock_points;
  n.path_timer = *math::kZero;
  n.fire_timer = *math::kZero;
  n.aimed_shot_limit = 0;
  n.aimed_shot_count = 0;
  n.chain_object_scale = *math::kOne;
  n.one_shot_voice = 0u;
  n.loop_voice = 0u;
  // Must follow the default radius above, which it replaces for tracked nodes of these two kinds.
  if ((d.flags & kDescriptorTracked) != 0u && (n.kind == 30 || n.kind == 31)) {
    n.flags = n.flags | kNodeCarrying;
    n.hit_radius = *kNodeLargeHitRadius;
  }
  // Screen-space and frame-relative descriptors skip both the player offset and the motion set-up,
  // so such a node's motion fields keep what they held.
  if ((d.flags & (kDescriptorScreenSpace | kDescriptorFrameRelative)) == 0u) {
    if ((d.flags & kDescriptorPlayerRelative) != 0u) {
      GuestStackScratch scratch(16);
      const GuestPtr<be_f32> p(scratch.address());
      player::PlayerGetPosition(p);
      // The stored position is an offset until this point: (0, 5, 20) with the player at (100, 0,
      // 50) becomes (100, 5, 70). It has to happen before SetUpNodeMotion copies the position.
      for (int i = 0; i < 3; ++i) n.position[i] = n.position[i] + p[i];
    }
    SetUpNodeMotion(n);
  }
  // Only scoring nodes get a new instance here; for the others the calls below work with whatever
  // handle the node already holds.
  if ((n.flags & kNodeScoring) != 0u) {
    n.model_instance = scene::CreateModelInstance(kind.model_type, 0, 0, 2, static_cast<uint32_t>(n.id)).address();
  }
  scene::GetModelInstanceSpriteRect(GuestPtr<scene::ModelInstance>(n.model_instance), GuestPtrTo(&n.bounds_offset[0]));
  // The result is stored even when it is 255, so a reader of entry_id has to compare with that
  // value before using it as an entry.
  n.entry_id = static_cast<int32_t>(flow::AllocLtetEntry(kLtetNodeEntryKind));
  if (static_cast<uint32_t>(n.entry_id) != kNoLtetEntry) flow::SetLtetEntryActive(static_cast<uint32_t>(n.entry_id), 1);
  if (n.kind == kMarkerKind) scene::SetModelInstanceFlags(GuestPtr<scene::ModelInstance>(n.model_instance), kMarkerInstanceFlag);
}

void SetUpNodeMotion(Task7Node& n) {
  const NodeDescriptor& d = DescriptorOf(n);
  const uint32_t handle = GuestPtrTo(&n.sprite_anim).address();
  // A value of -1 means that the descriptor names no animation, and the handle is then left
  // unbound.
  if (d.sprite_anim != -1) {
    n.flags = n.flags | kNodeVectorRequired;
    models::BindSpriteAnim(handle, d.sprite_anim);
  }
  n.anim_rate = static_cast<float>(d.motion[2]);
  n.motion_x = static_cast<float>(d.motion[0]);
  n.motion_y = static_cast<float>(d.motion[1]);
  // The velocity field receives a position here, not a speed: the node's position taken through
  // the three rows of the inverse matrix, each with its translation in the fourth column. With
  // identity rows and a translation of (0, 0, -50), position (1, 2, 60) gives (1, 2, 10). A
  // frame-relative node uses its placement for both vectors, with no matrix applied.
  if ((n.flags & kNodeFrameRelative) == 0u) {
    for (int i = 0; i < 3; ++i) n.world_position[i] = static_cast<float>(n.position[i]);
    GuestStackScratch scratch(64);
    const GuestPtr<be_f32> m(scratch.address());
    flow::GetGameInverseMatrix(m);
    const float x = n.position[0];
    const float y = n.position[1];
    const float z = n.position[2];
    for (int r = 0; r < 3; ++r) {
      const float sum = std::fmaf(m[r * 4], x, std::fmaf(m[r * 4 + 1], y, m[r * 4 + 2] * z));
      n.velocity[r] = sum + static_cast<float>(m[r * 4 + 3]);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      n.world_position[i] = static_cast<float>(n.placement[i]);
      n.velocity[i] = static_cast<float>(n.placement[i]);
    }
  }
  // With the bit clear, the scale is the ratio of two lengths, the vector just stored in velocity
  // over the animation's own vector: 30 over 10 gives 3. This needs the animation bound and
  // velocity filled first. With the bit set, the descriptor word is reinterpreted bit for bit as a
  // float, not converted from an integer.
  if ((n.flags & 0x00400000u) == 0u) {
    GuestStackScratch scratch(16);
    const GuestPtr<be_f32> a(scratch.address());
    for (int i = 0; i < 3; ++i) a[i] = *math::kZero;
    models::GetSpriteAnimVector(handle, a.address());
    n.path_scale = Length(n.velocity[0], n.velocity[1], n.velocity[2]) / Length(a[0], a[1], a[2]);
  } else {
    n.path_scale = std::bit_cast<float>(static_cast<uint32_t>(d.word_28));
  }
  for (int i = 0; i < 3; ++i) n.position_offset[i] = *math::kZero;
}

}  // namespace korvend::nodes
