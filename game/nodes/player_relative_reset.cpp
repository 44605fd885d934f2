/*
 * Starts a node's motion over, from where it stands or, if it had left, from a re-entry point
 * beside the player. The position is settled first because the offsets and target height are
 * measured from it, and the old flags and bank are read before they are cleared.
 */
#include "game/nodes/player_relative_reset.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/player_relative_motion.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/model_instance_access.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstdio>

namespace korvend::nodes {
namespace {

// Of the top byte only kMotionReleased survives the reset.
constexpr uint32_t kClearedBits = 0xFE000000u | kMotionHidden | kMotionReentered;
constexpr uint32_t kInstanceShown = 0x8;
constexpr uint32_t kInstanceVariant = 0x800;

bool IsVariantKind(int32_t kind) { return kind == 30 || kind == 31; }

// ScaleByFrameRate(numerator) / t; 0 for a t that gives no finite scale.
float DriftScale() {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> a(scratch.address()), t(scratch.address() + 4u), c(scratch.address() + 8u);
  for (int i = 0; i < 3; ++i) a[i] = *math::kZero;
  player::PlayerGetTripleC(a, t, c);
  const float scale = tasks::ScaleByFrameRate(*kRelativeDriftNumerator) / t[0];
  // A t of 0 yields no finite scale. The 0 used instead takes vec_d.x and the vertical drive out
  // of CouplePlayer, where an infinity or NaN would spread into the node's position.
  if (std::isfinite(scale)) return scale;
  static bool logged = false;
  if (!logged) {
    std::fprintf(stderr, "nodes: player value %g gives no drift scale; using 0\n", static_cast<double>(t[0]));
    logged = true;
  }
  return *math::kZero;
}

}  // namespace

void ResetNodeMotion(Task7Node& n) {
  NodeMotionBlock& m = n.motion_block;
  const float z0 = *math::kZero;
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> player(scratch.address());
  for (int i = 0; i < 3; ++i) player[i] = z0;
  player::PlayerGetPosition(player);
  const float p[3] = {player[0], player[1], player[2]};
  const float lift = *kRelativeReentryLift;
  if ((m.motion_flags & kMotionLeft) != 0u) {
    // The node returns on the side it banked toward, so this must read the bank before it is
    // zeroed below.
    const float side = m.bank < z0 ? -1.0f : 1.0f;
    n.position[0] = std::fmaf(side, *kRelativeReentrySide, p[0]);
    n.position[1] = p[1];
    n.position[2] = p[2] + lift;
  } else {
    // Only a fresh start clears the age; a re-entering node keeps it.
    m.motion_age = z0;
  }
  if (IsVariantKind(n.kind)) {
    m.motion_flags = (m.motion_flags & ~kMotionBlend) | kMotionVariant;
    m.weave_amplitude = *kRelativeVariantWeave;
    m.leave_depth = *kRelativeVariantLeaveDepth;
  } else {
    m.motion_flags = (m.motion_flags & ~kMotionVariant) | kMotionBlend;
    m.weave_amplitude = *kRelativeStandardWeave;
    m.leave_depth = *kRelativeStandardLeaveDepth;
  }
  m.vertical_shift = lift;
  m.target_offset[0] = z0;
  m.target_offset[1] = z0;
  // The lift is taken off because vertical_shift already supplies it: with a lift of 20 and the
  // node 50 above the player, the target is 30. A re-entering node gets about 0.
  m.target_offset[2] = (n.position[2] - p[2]) - lift;
  for (int i = 0; i < 3; ++i) {
    m.offset[i] = n.position[i] - p[i];
    m.base_rotation[i] = z0;
    m.lean_offset[i] = z0;
  }
  m.weave_phase = m.weave_offset = m.weave_roll = z0;
  m.weave_rate = tasks::ScaleByFrameRate(*kRelativeWeaveRate);
  m.bank_drift_x = m.bank_drift_y = m.bank_target = m.bank = z0;
  // The form and blend bits set above lie outside the mask, so they survive it.
  m.motion_flags = (m.motion_flags & ~kClearedBits) | kMotionSetUp;
  m.attack_timer = m.vertical_rate = z0;
  m.callout_count = 0;
  m.drift_gain = *kRelativeStartGain;
  m.steer_shift = m.blend_timer = m.motion_clock = z0;
  const GuestPtr<scene::ModelInstance> instance(n.model_instance);
  scene::ClearModelInstanceFlags(instance, kInstanceShown);
  if ((m.motion_flags & kMotionVariant) != 0u) scene::SetModelInstanceFlags(instance, kInstanceVariant);
  m.drift_scale = DriftScale();
  n.flags = n.flags | kNodeScoring;
}

}  // namespace korvend::nodes
