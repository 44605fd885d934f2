/*
 * Turns a node's nine channels into a local transform on the matrix-stack top, blended from a
 * captured pose when asked. ApplyNodeChannels saves the previously applied pose, evaluates the
 * channels, then blends and records translation, rotation and scale before multiplying them onto
 * the top. Rotations are blended as matrix rows and turned back into Euler angles. The shared
 * solver state has to be set before the first node, and the root posed before the nodes that use
 * its offset or height change.
 */
#include "game/figures/pose/pose_nodes.h"

#include "game/figures/image_constants_pose.h"
#include "game/figures/pose/pose_vectors.h"
#include "game/math/angles.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/vector_helpers.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::figures {

GuestGlobal<PoseSolverState> gPoseSolverState{"PoseSolverState"};

namespace {

struct Row {
  float x, y, z;
};

Row RowOf(const be_f32* m, int r) { return {m[4 * r], m[4 * r + 1], m[4 * r + 2]}; }

// Leaves the row's fourth element as it was.
void WriteRow(be_f32* m, int r, Row v) {
  m[4 * r] = v.x;
  m[4 * r + 1] = v.y;
  m[4 * r + 2] = v.z;
}

// t a + (1 - t) b, each component's last product rounded alone.
KORVEND_FMA_CLONES Row BlendRow(Row a, Row b, float t) {
  const float s = 1.0f - t;
  return {std::fma(t, a.x, s * b.x), std::fma(t, a.y, s * b.y), std::fma(t, a.z, s * b.z)};
}

KORVEND_FMA_CLONES Row Cross(Row a, Row b) {
  return {std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}

KORVEND_FMA_CLONES float Length(Row v) { return std::sqrt(std::fma(v.x, v.x, std::fma(v.y, v.y, v.z * v.z))); }

Row Scaled(Row v, float k) { return {v.x * k, v.y * k, v.z * k}; }

// Writes v normalised into row r when it is longer than the epsilon.
bool WriteNormalised(be_f32* out, int r, Row v, float epsilon) {
  const float length = Length(v);
  // The negated test also turns away a NaN length; the row then keeps its old contents.
  if (!(length > epsilon)) return false;
  WriteRow(out, r, Scaled(v, 1.0f / length));
  return true;
}

void CaptureNode(PoseRigNode& node, PoseSolverState& state, uint32_t flags) {
  const float zero = math::kZero->get();
  // The applied values still hold the previous pose here; the caller overwrites them later in the
  // same call.
  CopyVec3(node.captured_translation, node.applied_translation);
  if (node.index == state.root_node) {
    // The root's ground position moves out of the captured pose into the solver state, so a blend
    // starts at x = z = 0 while the height stays. The orientation solver takes the same offset off
    // its captured targets.
    state.root_offset[0] = node.captured_translation[0].get();
    state.root_offset[2] = node.captured_translation[2].get();
    node.captured_translation[0] = zero;
    node.captured_translation[2] = zero;
  }
  CopyVec3(node.captured_rotation, node.applied_rotation);
  if ((flags & kPoseFlagYawOffset) != 0 && node.index == state.yaw_node) {
    node.captured_rotation[1] = math::WrapAngle(node.captured_rotation[1] + state.yaw_offset);
  }
  CopyVec3(node.captured_scale, node.applied_scale);
}

}  // namespace

// Lets callers leave out the matrix scale when the three axes are within the epsilon of one.
bool ScaleDiffersFromOne(const be_f32* s) {
  const float one = math::kOne->get();
  const float epsilon = kPoseEpsilon->get();
  return std::fabs(one - s[0]) > epsilon || std::fabs(one - s[1]) > epsilon || std::fabs(one - s[2]) > epsilon;
}

void SetPoseSolverState(uint32_t flags, float blend_factor, float yaw_offset, uint32_t root_node, uint32_t yaw_node) {
  PoseSolverState& state = *gPoseSolverState;
  const float zero = math::kZero->get();
  state.flags = flags & ~kPoseFlagsCleared;
  state.yaw_offset = yaw_offset;
  state.root_height_delta = zero;
  state.blend_factor = blend_factor;
  state.root_node = root_node;
  state.yaw_node = yaw_node;
  SetVec3(state.root_offset, zero, zero, zero);
}

void ApplyNodeChannels(PoseRigNode& node, float t) {
  PoseSolverState& state = *gPoseSolverState;
  const uint32_t flags = state.flags;
  const float blend = state.blend_factor;
  const bool blending = (flags & kPoseFlagBlend) != 0;
  // Has to run before the applied values are replaced below. Without the capture flag, blending
  // goes on from the pose an earlier solve captured.
  if ((flags & kPoseFlagCapture) != 0) CaptureNode(node, state, flags);
  EvaluatePoseChannels3(&node.channels[kPoseTranslationChannels], node.translation, t);
  EvaluatePoseChannels3(&node.channels[kPoseRotationChannels], node.rotation, t);
  EvaluatePoseChannels3(&node.channels[kPoseScaleChannels], node.scale, t);

  CopyVec3(node.applied_translation, node.translation);
  if (blending) {
    constexpr uint32_t kRootHeight = kPoseFlagCapture | kPoseFlagRootHeight;
    // Setting the captured height to the evaluated one takes height out of the blend: captured 1.0
    // and evaluated 1.5 store a delta of 0.5 and keep 1.5 at any blend factor. End-node targets
    // later add the same delta to their captured height.
    if (node.index == state.root_node && (flags & kRootHeight) == kRootHeight) {
      state.root_height_delta = node.translation[1] - node.captured_translation[1];
      node.captured_translation[1] = node.translation[1].get();
    }
    math::Vec3Lerp(GuestVec(node.translation), GuestVec(node.captured_translation), GuestVec(node.translation), blend);
    CopyVec3(node.applied_translation, node.translation);
  }
  CopyVec3(node.applied_rotation, node.rotation);
  if (blending) {
    BlendEulerRotation(node.rotation, node.captured_rotation, blend);
    CopyVec3(node.applied_rotation, node.rotation);
  }
  CopyVec3(node.applied_scale, node.scale);
  if (blending) {
    math::Vec3Lerp(GuestVec(node.scale), GuestVec(node.captured_scale), GuestVec(node.scale), blend);
    CopyVec3(node.applied_scale, node.scale);
  }

  math::MatrixTranslateVec(GuestVec(node.translation));
  // The reset follows the translation, so the node is still placed in its parent's frame but does
  // not inherit the parent's rotation and scale.
  if (node.clear_rotation != 0) math::MatrixClearRotation();
  math::MatrixRotateZYX(node.rotation[0], node.rotation[1], node.rotation[2]);
  if (ScaleDiffersFromOne(node.scale)) math::MatrixScale(node.scale[0], node.scale[1], node.scale[2]);
}

void BlendEulerRotation(be_f32* current, const be_f32* captured, float t) {
  GuestStackScratch scratch(3 * 64);
  // BuildNodeBasis leaves some elements unwritten; zeroing keeps stale memory out of the matrix
  // the angles are read from.
  std::memset(scratch.as<uint8_t>(), 0, 3 * 64);
  be_f32* a = scratch.as<be_f32>();
  be_f32* b = a + 16;
  be_f32* c = a + 32;
  // The push keeps the caller's top out of this work, and the pop brings it back before the node's
  // transform is multiplied onto it.
  math::MatrixPushIdentity();
  math::MatrixRotateZYX(current[0], current[1], current[2]);
  math::MatrixStore(GuestPtrTo(a));
  math::MatrixLoadIdentity();
  math::MatrixRotateZYX(captured[0], captured[1], captured[2]);
  math::MatrixStore(GuestPtrTo(b));
  math::MatrixPop();
  // a is the current rotation and b the captured one, so t = 1 gives the current. The angles in
  // current are overwritten last, after a was built from them.
  BuildNodeBasis(c, a, b, t);
  math::MatrixGetEulerAngles(GuestPtrTo(c), GuestVec(current));
}

void BuildNodeBasis(be_f32* out, const be_f32* a, const be_f32* b, float t) {
  const float epsilon = kPoseEpsilon->get();
  const Row x = BlendRow(RowOf(a, 0), RowOf(b, 0), t);
  if (!WriteNormalised(out, 0, x, epsilon)) WriteRow(out, 0, x);
  const Row y_blend = BlendRow(RowOf(a, 1), RowOf(b, 1), t);
  // Blended rows are in general neither unit length nor at right angles. Row 0 keeps its direction
  // and two cross products rebuild the others: x (1, 0, 0) and y_blend (0.5, 0.5, 0) give z (0, 0,
  // 0.5) and y (0, 0.5, 0), which normalise to the unit axes.
  const Row z = Cross(x, y_blend);
  const Row y = Cross(z, x);
  WriteNormalised(out, 1, y, epsilon);
  WriteNormalised(out, 2, z, epsilon);
}

}  // namespace korvend::figures
