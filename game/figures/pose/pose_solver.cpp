/*
 * Orients the first-child chain below a solved node toward a target, as one aimed bone or as two
 * bones bent by triangle angles. TargetStep brings the target into the frame of the matrix-stack
 * top, two in-plane aims turn the top until its x axis points at it, and the two-bone form then
 * adds the joint angles. The turns stay on the top when the solve returns. Blend factor, root
 * offset and height change come from the shared solver state, so the root has to be posed earlier
 * in the same solve.
 */
#include "game/figures/pose/pose_solver.h"

#include "game/figures/image_constants_pose.h"
#include "game/figures/pose/pose_nodes.h"
#include "game/figures/pose/pose_vectors.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/vector_helpers.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"

#include <cmath>

namespace korvend::figures {
namespace {

float Atan2(float y, float x) { return static_cast<float>(crt::atan2(y, x)); }

bool TargetAnimated(const PoseRigNode& node) {
  // The end node's translation channels carry the target. With no keys on these three, the chain
  // is posed by its own channels instead.
  for (uint32_t i = 0; i < 3; ++i) {
    if (node.channels[kPoseTranslationChannels + i].key_count != 0) return true;
  }
  return false;
}

PoseRigNode& FirstChild(const PoseRigNode& node) { return *node.children[0]; }

void CaptureTarget(PoseRigNode& x, const PoseSolverState& state, uint32_t flags) {
  // The root offset comes off first, so the yaw turn below goes about the captured root's
  // position. The pushed identity keeps the node's own frame out of that turn.
  x.captured_target[0] = x.last_target[0] - state.root_offset[0];
  x.captured_target[1] = x.last_target[1].get();
  x.captured_target[2] = x.last_target[2] - state.root_offset[2];
  if ((flags & kPoseFlagYawOffset) == 0) return;
  math::MatrixPushIdentity();
  math::MatrixRotateY(state.yaw_offset);
  math::MatrixTransformPoint(GuestVec(x.captured_target), GuestVec(x.captured_target));
  math::MatrixPop();
}

// The end node X's target for this solve and q, the target in the frame of
// the top. Slots apply only to figure-space targets of the two-bone form.
void TargetStep(PoseRigNode& x, uint16_t anim_flags, float t, bool two_bone, math::Vec3Ptr q) {
  PoseSolverState& state = *gPoseSolverState;
  const uint32_t flags = state.flags;
  // Has to read last_target before this solve's target replaces it below.
  if ((flags & kPoseFlagCapture) != 0) CaptureTarget(x, state, flags);
  if ((anim_flags & kPoseAnimRelativeTargets) != 0) {
    // q holds the relative target for a moment; the top then carries it into figure space, where
    // the blend takes place.
    EvaluatePoseChannels3(&x.channels[kPoseTranslationChannels], q.get(), t);
    math::MatrixTransformPoint(GuestVec(x.target), q);
  } else {
    EvaluatePoseChannels3(&x.channels[kPoseTranslationChannels], x.target, t);
    if (two_bone) ApplyPoseTargetSlots(x);
  }
  CopyVec3(x.last_target, x.target);
  if ((flags & kPoseFlagBlend) != 0) {
    constexpr uint32_t kRootHeight = kPoseFlagCapture | kPoseFlagRootHeight;
    // Added just in the solve that has refreshed captured_target; repeated in later solves, the
    // delta would pile up in it.
    if ((flags & kRootHeight) == kRootHeight) x.captured_target[1] = x.captured_target[1] + state.root_height_delta;
    math::Vec3Lerp(GuestVec(x.target), GuestVec(x.captured_target), GuestVec(x.target), state.blend_factor);
    CopyVec3(x.last_target, x.target);
  }
  math::MatrixPush();
  // The inverse of the top takes the figure-space target into the local frame. The push and pop
  // keep the top itself for the aims that follow.
  math::MatrixInvertRigid();
  math::MatrixTransformPoint(q, GuestVec(x.target));
  math::MatrixPop();
}

void SolveAim(PoseRigNode& n, uint16_t anim_flags, float t, math::Vec3Ptr q) {
  PoseRigNode& c = FirstChild(n);
  PoseRigNode& d = FirstChild(c);
  if (!TargetAnimated(d)) {
    ApplyNodeChannels(c, t);
    math::MatrixStore(GuestPtrTo(c.pose_matrix));
    return;
  }
  const float zero = math::kZero->get();
  SetVec3(c.translation, zero, zero, zero);
  TargetStep(d, anim_flags, t, false, q);
  // The second aim works on the vector the first one has reduced, so the order matters: q = (3, 4,
  // 12) becomes (5, 0, 12) and then (13, 0, 0).
  c.rotation[2] = AimNodeByVector(q);
  c.rotation[1] = AimNodeByVectorAlt(q);
  c.rotation[0] = zero;
  ApplyPoseScaleStep(c, t);
  math::MatrixStore(GuestPtrTo(c.pose_matrix));
}

void SolveTwoBones(PoseRigNode& n, uint16_t anim_flags, float t, math::Vec3Ptr q) {
  PoseRigNode& u = FirstChild(n);
  PoseRigNode& m = FirstChild(u);
  PoseRigNode& e = FirstChild(m);
  if (!TargetAnimated(e)) {
    ApplyNodeChannels(u, t);
    ApplyNodeChannels(m, t);
    return;
  }
  const float zero = math::kZero->get();
  // The bone lengths are rest x translations, so keys do not change them; the end node's
  // translation keys hold the target instead.
  const float a = m.channels[kPoseTranslationChannels].rest_value;
  const float b = e.channels[kPoseTranslationChannels].rest_value;
  const int32_t side = m.form;
  SetVec3(u.translation, zero, zero, zero);
  TargetStep(e, anim_flags, t, true, q);
  AimNodeByVector(q);
  AimNodeByVectorAlt(q);
  // After both aims q is (distance, 0, 0), so its x is the straight distance from the upper joint
  // to the target.
  const float d = q[0];
  float sine = 0.0f, cosine = 0.0f;
  SolveTriangleAngle(a, d, b, side, sine, cosine);
  math::MatrixRotateZSinCos(sine, cosine);
  ApplyPoseScaleStep(u, t);
  math::MatrixStore(GuestPtrTo(u.pose_matrix));

  // Moves along the upper bone to the middle joint. The upper bone's matrix has to be stored
  // before this.
  math::MatrixTranslate(a, zero, zero);
  SetVec3(m.translation, a, zero, zero);
  // This gives the inner angle between the bones, while the lower bone turns by the rest of a half
  // turn: same sine, negated cosine. With a = 3, b = 4 and d = 5 the cosine is 0 and the lower
  // bone turns by a right angle. For a side of 0 or 1, 1 - side gives the sine the opposite sign
  // to the first joint's, which bends the chain back to the target.
  SolveTriangleAngle(a, b, d, 1 - side, sine, cosine);
  math::MatrixRotateZSinCos(sine, -cosine);
  SetVec3(m.rotation, zero, zero, Atan2(sine, -cosine));
  ApplyPoseScaleStep(m, t);
  math::MatrixStore(GuestPtrTo(m.pose_matrix));
}

}  // namespace

void SolveNodeOrientation(PoseRigNode& node, uint16_t anim_flags, float t) {
  GuestStackScratch q(12);
  const math::Vec3Ptr local(q.address());
  // Rig building turns a kind-2 node of another form, or with a chain
  // shorter than its form, into kind 0: the walk never brings one here.
  if (node.form == kPoseFormAim) {
    SolveAim(node, anim_flags, t, local);
  } else if (node.form == kPoseFormTwoBone) {
    SolveTwoBones(node, anim_flags, t, local);
  }
}

void ApplyPoseScaleStep(PoseRigNode& node, float t) {
  PoseSolverState& state = *gPoseSolverState;
  const uint32_t flags = state.flags;
  // The applied scale has to be captured before the evaluation replaces it, as in
  // ApplyNodeChannels.
  if ((flags & kPoseFlagCapture) != 0) CopyVec3(node.captured_scale, node.applied_scale);
  EvaluatePoseChannels3(&node.channels[kPoseScaleChannels], node.scale, t);
  CopyVec3(node.applied_scale, node.scale);
  if ((flags & kPoseFlagBlend) != 0) {
    math::Vec3Lerp(GuestVec(node.scale), GuestVec(node.captured_scale), GuestVec(node.scale), state.blend_factor);
    CopyVec3(node.applied_scale, node.scale);
  }
  if (ScaleDiffersFromOne(node.scale)) math::MatrixScale(node.scale[0], node.scale[1], node.scale[2]);
}

void ApplyPoseTargetSlots(PoseRigNode& end_node) {
  for (PoseTargetSlot& slot : gPoseSolverState->slots) {
    if (slot.node_index != end_node.index) continue;
    CopyVec3(slot.reported, end_node.target);
    // Replace wins when both bits are set. Slots run in index order, so with two slots on one node
    // the second reports and changes the target the first one left.
    if ((slot.mode & kPoseSlotReplace) != 0) {
      CopyVec3(end_node.target, slot.value);
    } else if ((slot.mode & kPoseSlotAdd) != 0) {
      for (int i = 0; i < 3; ++i) end_node.target[i] = end_node.target[i] + slot.value[i];
    }
    // A slot acts once and has to be stored again for a later solve. A matching slot with mode 0
    // still reports the target.
    slot.mode = 0;
  }
}

void StorePoseTargetSlot(uint32_t n, GuestPtr<be_u32> source) {
  // Copies the whole slot, mode and node index included. n is used as the index as given and must
  // be below kPoseTargetSlotCount.
  gPoseSolverState->slots[n] = *GuestRecord<const PoseTargetSlot>(source.address());
}

// Once a solve has used the slot, the copy shows mode 0 and the target from before the slot
// applied.
void LoadPoseTargetSlot(uint32_t n, GuestPtr<be_u32> destination) {
  *GuestRecord<PoseTargetSlot>(destination.address()) = gPoseSolverState->slots[n];
}

// a² + b² is one fused step rounded to single precision (the products
// formed in double) before c² is taken off in a second fused step.
KORVEND_FMA_CLONES void SolveTriangleAngle(float a, float b, float c, int32_t side, float& sine, float& cosine) {
  const float one = math::kOne->get();
  const float lower = scene::kMirrorFactor->get();
  const double bb = static_cast<double>(b) * static_cast<double>(b);
  const float sum = static_cast<float>(std::fma(static_cast<double>(a), static_cast<double>(a), bb));
  // The law of cosines for the angle between a and b, opposite c. Both a and b have to be
  // non-zero, as they divide.
  const float cos = std::fma(-c, c, sum) / (kPoseTriangleFactor->get() * a * b);
  // Lengths that form no triangle, as with a target out of reach, can push the cosine past a
  // limit. It is held there with a sine of 0; a cosine above one would otherwise make the square
  // root's argument negative.
  if (cos > one) {
    cosine = one;
    sine = math::kZero->get();
  } else if (cos < lower) {
    cosine = lower;
    sine = math::kZero->get();
  } else {
    const float s = std::sqrt(std::fma(-cos, cos, one));
    sine = side == 0 ? -s : s;
    cosine = cos;
  }
}

namespace {

// Turns the top so that its x axis points at (v.x, v[other]) in that plane,
// with `turn` (sine, cosine) of the plane's rotation; v becomes (length, 0)
// there. Within the aim threshold nothing changes and the result is 0.
KORVEND_FMA_CLONES float AimInPlane(math::Vec3Ptr v, int other, void (*turn)(float, float)) {
  be_f32* p = v.get();
  const float x = p[0], w = p[other];
  const float s = std::fma(x, x, w * w);
  // s is the squared length, so the threshold applies to the square. The negated test also ends
  // the aim here for a NaN.
  if (!(s > kPoseTimeEpsilon->get())) return math::kZero->get();
  const float length = std::sqrt(s);
  p[0] = length;
  p[other] = math::kZero->get();
  // The ratios are the sine and cosine themselves: for (3, 4) the turn gets 0.8 and 0.6, and the
  // vector is already (5, 0).
  turn(w / length, x / length);
  return Atan2(w, x);
}

// About y a positive angle turns x away from +z: the sine is negated.
void TurnTowardsZ(float sine, float cosine) { math::MatrixRotateYSinCos(-sine, cosine); }

}  // namespace

float AimNodeByVector(math::Vec3Ptr v) { return AimInPlane(v, 1, math::MatrixRotateZSinCos); }

// Expects AimNodeByVector to have reduced y to 0; with a y part left, the x axis would not point
// along the vector.
float AimNodeByVectorAlt(math::Vec3Ptr v) { return AimInPlane(v, 2, TurnTowardsZ); }

}  // namespace korvend::figures
