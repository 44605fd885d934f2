/*
 * Runs one frame of a node that flies relative to the player and answers whether the node stays.
 * HoldOrRetire may end the frame first; otherwise a node that is new or has left is reset, the
 * phase triggers set flags, the motion step runs and the position is then corrected against the
 * camera and the player. Culling, transform, attack and call-outs follow that correction, which
 * must stay ahead of them. The flags and timers of the motion block carry the state from frame to
 * frame. Some tuning constants serve several tests at once.
 */
#include "game/nodes/player_relative_update.h"

#include "game/audio/counted_sounds.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_culling.h"
#include "game/nodes/node_kind_routines.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_marker_arrow.h"
#include "game/nodes/node_timed_spawners.h"
#include "game/nodes/node_transform.h"
#include "game/nodes/player_relative_callouts.h"
#include "game/nodes/player_relative_motion.h"
#include "game/nodes/player_relative_reset.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/score/view_settings.h"
#include "game/settings/option_predicates.h"
#include "game/stage/launcher_firing.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_angle.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kForceComplete = 0x80;
constexpr uint32_t kMarkerModel = 0x00020000;
constexpr uint32_t kMarkerDescFlags = 0x04010000;
constexpr uint32_t kArrowDescFlags = 0x00010000;
constexpr uint32_t kAttackFired = kNodeLoopingSpawner;
constexpr uint32_t kAttackBlocked = kNodeStepsSuppressed;
constexpr uint32_t kSoundsMuted = 0x2;
constexpr int32_t kAttackActorKind = 3;
constexpr uint32_t kStartCue = 0x10117;
constexpr int32_t kPlayerMode2 = 2;

float Zero() { return *math::kZero; }
float One() { return *math::kOne; }
bool Has(const NodeMotionBlock& m, uint32_t bits) { return (m.motion_flags & bits) != 0u; }
void Set(NodeMotionBlock& m, uint32_t bits) { m.motion_flags = m.motion_flags | bits; }
float Length(const float (&d)[3]) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }

void SetBothAlpha(Task7Node& n, float alpha) {
  scene::SetSceneObjectAlpha(GuestPtrTo(&n.scene_object_d), alpha);
  scene::SetSceneObjectAlpha(GuestPtrTo(&n.scene_object_e), alpha);
}

void ShowMarker(Task7Node& n) {
  if (scene::IsSceneObjectActive(GuestPtrTo(&n.scene_object_d)) == 0) return;
  const NodeMotionBlock& m = n.motion_block;
  float a = One();
  // The screen test applies only in these phases; in the others the marker stays visible even with
  // the node off screen, unless the node is hidden.
  if (Has(m, kMotionFreeFlight | kMotionClimb | kMotionReleased)) {
    const bool outside = std::fabs(float{n.screen_position[0]}) > score::GetViewWidth() ||
                         std::fabs(float{n.screen_position[1]}) > score::GetViewHeight() - *kRelativeScreenMargin;
    a = outside ? Zero() : One();
    if (n.screen_position[2] > Zero()) a = Zero();
  }
  // Tested last so that hiding overrides a visible result above. The marker is still updated at
  // alpha 0.
  if (Has(m, kMotionHidden)) a = Zero();
  SetBothAlpha(n, a);
  UpdateNodeScreenMarker(n);
}

// The node pushed straight away from the camera onto the near clearance
// sphere; a node exactly at the view position is not pushed.
void ClearNearZone(Task7Node& n) {
  GuestStackScratch scratch(5 * sizeof(be_f32));
  const GuestPtr<be_f32> near(scratch.address()), far(scratch.address() + 4u), eye(scratch.address() + 8u);
  views::GetViewClipRange(near, far);
  views::GetViewPosition(eye);
  // The clearance divides the near distance by the cosine of the scaled view angle, so it reaches
  // further than the near distance itself: near 1 with a cosine of 0.5 gives 2, plus the margin.
  const float d_min = near[0] / std::cos(views::GetViewAngle() * *kRelativeHalfAngleFactor) + *kRelativeNearMargin;
  const float d[3] = {n.position[0] - eye[0], n.position[1] - eye[1], n.position[2] - eye[2]};
  const float length = Length(d);
  if (!(length < d_min) || !(length > Zero())) return;
  for (int i = 0; i < 3; ++i) n.position[i] = n.position[i] + (d[i] / length) * (d_min - length);
}

// Pushes the node out to the clearance distance around the player and shifts the motion offset by
// the same amount, so that position and offset stay in step.
void ClearPlayer(Task7Node& n) {
  NodeMotionBlock& m = n.motion_block;
  if (Has(m, kMotionVariant)) return;
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> d(scratch.address()), u(scratch.address() + 12u);
  for (int i = 0; i < 3; ++i) d[i] = Zero();
  player::PlayerGetPosition(d);
  for (int i = 0; i < 3; ++i) d[i] = n.position[i] - d[i];
  const float dv[3] = {d[0], d[1], d[2]};
  const float clearance = *kRelativePlayerClearance;
  if (!(Length(dv) < clearance)) return;
  stage::NormalizeVector3(u, d);
  for (int i = 0; i < 3; ++i) {
    // With a clearance of 10 and the node 6 away along x, u is 1 and delta is 10 - 6 = 4.
    const float delta = u[i] * clearance - dv[i];
    n.position[i] = n.position[i] + delta;
    m.offset[i] = m.offset[i] + delta;
    if (i == 0) m.target_offset[0] = m.target_offset[0] + delta;
  }
}

// The answer goes into one_shot_voice, so a 0 from a muted or blocked cue leaves the node free to
// ask again at its next firing.
uint32_t PlayStartCue() {
  if (flow::TestGameMaskWord(kSoundsMuted) != 0u) return 0u;
  if (IsActorKindBlocked(kAttackActorKind) != 0u) return 0u;
  return audio::PlaySoundPlain(kStartCue);
}

// Counts the attack timer down and can fire on each frame of the window that opens at zero. The
// timer runs only while the lead point is on screen, so an off-screen node keeps its remaining
// time.
void RunAttack(Task7Node& n, float ts) {
  NodeMotionBlock& m = n.motion_block;
  if (Has(m, kMotionReleased)) return;
  n.flags = n.flags & ~kAttackFired;
  if (Has(m, kMotionVariant | kMotionBlend) || IsNodeLeadPointOnScreen(n) == 0u) return;
  m.attack_timer = m.attack_timer - ts;
  if (m.attack_timer > Zero()) return;
  const float rearm_at = static_cast<float>(tasks::ScaleByFrameFactorToInt(*kRelativeHalfAngleFactor));
  // The window closes once the timer falls to -rearm_at. With a rearm value of 30 and a step of 1,
  // it runs from 0 to -30, and the frame that reaches -30 can still fire after the timer is set
  // back.
  if (m.attack_timer <= -rearm_at) m.attack_timer = static_cast<float>(tasks::ScaleByFrameFactorToInt(*kRelativeSpan));
  // These tests come after the countdown, so a blocked attack still uses up its window.
  if (Has(m, kMotionFreeFlight) || !(n.screen_position[2] < *kRelativeVariantClimbCap) ||
      (n.flags & kAttackBlocked) != 0u) {
    return;
  }
  RunNodePathSpawner(n);
  n.flags = n.flags | kAttackFired;
  if (n.one_shot_voice == 0u) n.one_shot_voice = PlayStartCue();
}

// Released by the leave test in its dive, not yet gone, and still out of
// play.
bool HasDivedOutOfPlay(const Task7Node& n) {
  const NodeMotionBlock& m = n.motion_block;
  return Has(m, kMotionDive) && Has(m, kMotionReleased) && !Has(m, kMotionLeft) && IsNodeOutOfPlay(n);
}

// Forced completion, retirement and the hidden time. 0 or 1 ends the
// frame with that answer; 2 goes on.
uint32_t HoldOrRetire(Task7Node& n, float ts) {
  NodeMotionBlock& m = n.motion_block;
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (work != nullptr && (work->manager_flags & kForceComplete) != 0u) {
    Set(m, kMotionHidden);
    m.motion_age = *kRelativeRestartAge;
    if (m.hidden_timer > Zero()) Set(m, kMotionReleased);
  }
  if (Has(m, kMotionVariant) && (n.flags & kNodeUndamped) != 0u) return 0u;
  const bool tracked = work != nullptr && work->tracked_node == GuestPtrTo(&n).address();
  // A node that is not tracked, or any node while the player is in state four, gets no second
  // entry: one in its hidden time is retired at once.
  if (!tracked || player::PlayerIsInStateFour(-1) != 0u) {
    if (m.hidden_timer > Zero()) return 0u;
    // A node sent away keeps flying when it leaves; released and still
    // out of play on the next frame, it is retired.
    if (Has(m, kMotionReleased) && IsNodeOutOfPlay(n)) return 0u;
    Set(m, kMotionFreeFlight | kMotionDive);
  } else if (HasDivedOutOfPlay(n)) {
    // The tracked node keeps flying when its dive takes it out of play;
    // on the next frame it leaves as a node that flew off does, hidden
    // at once, and starts over after its hidden time.
    MarkNodeLeft(n);
    SetBothAlpha(n, Zero());
    return 1u;
  }
  // Only the tracked node gets here with time left, as the branch above retires the others. The
  // frame that uses up the timer still returns 1, so the restart comes a frame later.
  if (m.hidden_timer > Zero()) {
    SetBothAlpha(n, Zero());
    m.hidden_timer = m.hidden_timer - tasks::ScaleByFrameRate(One()) * ts;
    return 1u;
  }
  return 2u;
}

}  // namespace

uint32_t UpdatePlayerRelativeNode(Task7Node& n) {
  NoteKindRoutine(KindRoutine::kPlayerRelative);
  NodeMotionBlock& m = n.motion_block;
  const float ts = tasks::GetGameClockRate();
  const uint32_t held = HoldOrRetire(n, ts);
  if (held != 2u) return held;
  // Saved before the reset, which rewrites the flags; the test after it still needs to know that
  // the node had left.
  const uint32_t before = m.motion_flags;
  if ((before & kMotionSetUp) == 0u || (before & kMotionLeft) != 0u) {
    ResetNodeMotion(n);
    SetUpNodeScreenMarker(n);
    if ((before & kMotionLeft) != 0u) Set(m, kMotionReentered);
  }
  ApplyMotionPhaseTriggers(n);
  // An answer of 0 keeps the node but skips the rest of the frame, the motion clocks included.
  if (StepPlayerRelativeMotion(n, ts) == 0u) return 1u;
  ShowMarker(n);
  ClearNearZone(n);
  ClearPlayer(n);
  m.motion_age = m.motion_age + tasks::ScaleByFrameRate(One());
  m.motion_clock = m.motion_clock + tasks::ScaleByFrameRate(One());
  if (ProjectAndCullNode(n) == 0u) return 0u;
  UpdateNodeTransform(n);
  RunAttack(n, ts);
  RunNodeCallouts(&n);
  return 1u;
}

void ApplyMotionPhaseTriggers(Task7Node& n) {
  NodeMotionBlock& m = n.motion_block;
  if (Has(m, kMotionPlayerBound) &&
      player::PlayerGetTripleB(GuestPtr<be_f32>(), GuestPtr<be_f32>(), GuestPtr<be_f32>()) != kPlayerMode2) {
    m.motion_flags = m.motion_flags & ~kMotionPlayerBound;
  }
  const bool variant = Has(m, kMotionVariant);
  if (variant && n.position[2] <= *kRelativeSpan) {
    Set(m, kMotionFreeFlight | kMotionDive);
    return;
  }
  // The dive bit marks the choice below as made, so it is not taken again on later frames.
  if (m.motion_age <= *kRelativeDiveAge || Has(m, kMotionDive)) return;
  Set(m, kMotionDive);
  if (variant) {
    if (!Has(m, kMotionFreeFlight)) Set(m, kMotionClimb);
  } else if (n.position[2] < *kRelativeDiveAge) {
    // The same constant limits age and position here: at 300, a node aged 301 flies free at z 250
    // and climbs at z 300.
    Set(m, kMotionFreeFlight);
  } else {
    Set(m, kMotionClimb);
  }
}

void SetUpNodeScreenMarker(Task7Node& n) {
  if (settings::OptionByteTenIsFour() != 0u) return;
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SceneObjectDesc& d = *scratch.as<scene::SceneObjectDesc>();
  const GuestPtr<scene::SceneObjectDesc> desc(scratch.address());
  scene::InitSceneObjectDescFull(scratch.address());
  scene::InitSceneObjectDesc(scratch.address());
  d.flags = d.flags | kMarkerDescFlags;
  d.model_id = kMarkerModel;
  scene::SetupSceneObject(GuestPtrTo(&n.scene_object_d), desc);
  const bool variant = Has(n.motion_block, kMotionVariant);
  scene::SelectSceneObjectNode(GuestPtrTo(&n.scene_object_d),
                               variant ? kRelativeVariantMarkerName.address() : kRelativeMarkerName.address());
  scene::InitSceneObjectDesc(scratch.address());
  d.flags = d.flags | kArrowDescFlags;
  d.model_id = kMarkerModel;
  const auto arrow = GuestPtrTo(&n.scene_object_e);
  scene::SetupSceneObject(arrow, desc);
  scene::SelectSceneObjectNode(arrow, kRelativeArrowName.address());
  scene::SetSceneObjectAnimations(arrow, kRelativeArrowStart.address(), kRelativeArrowEnd.address(),
                                  kRelativeArrowStart.address(), kRelativeArrowEnd.address());
}

uint32_t IsNodeLeadPointOnScreen(Task7Node& n) {
  const float z0 = Zero(), lead = *kRelativeBlendFloor;
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> point(scratch.address()), screen(scratch.address() + 12u);
  for (int i = 0; i < 3; ++i) {
    const float m0 = n.world_matrix[4 * i], m1 = n.world_matrix[4 * i + 1], m2 = n.world_matrix[4 * i + 2];
    // Only the third matrix column counts, as the first two are multiplied by zero. With an
    // identity matrix and a lead of 10, a node at z 50 gives a point at z 40.
    point[i] = n.position[i] + (m0 + m1) * z0 - m2 * lead;
    screen[i] = z0;
  }
  math::ViewProjectPoint(point, screen);
  float y = screen[1];
  if (y <= *kRelativeLeadHeightLimit) y = y + *kRelativeClimbLimit;
  const float share = *kRelativeHalfAngleFactor;
  if (screen[2] > z0 || std::fabs(float{screen[0]}) > share * score::GetViewWidth() ||
      std::fabs(y) > share * score::GetViewHeight()) {
    return 0u;
  }
  return 1u;
}

}  // namespace korvend::nodes
