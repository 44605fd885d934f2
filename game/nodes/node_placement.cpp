#include "game/nodes/node_placement.h"

#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/sprite_anim.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_manager_task.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kNodeLoopsTrack = 0x00200000;
constexpr uint32_t kNodeFixedAim = 0x00400000;
constexpr uint32_t kNodeNoDrift = 0x00100000;
constexpr uint32_t kDescriptorMirrored = 0x20;
constexpr uint32_t kDescriptorScaledDrift = 0x200;
constexpr int32_t kChildKind = 34;

// The module float G: static storage nothing writes.
float gNodeManagerFloat = 0.0f;

// Four scratch vectors in guest memory: track translation, track rotation,
// anchor and aim.
struct Scratch {
  GuestStackScratch block{48};
  GuestPtr<be_f32> at(int k) const { return GuestPtr<be_f32>(block.address() + 12u * static_cast<uint32_t>(k)); }
};

void PlaceFixed(Task7Node& n, const NodeManagerWork& work) {
  if ((n.flags & kNodeFrameRelative) == 0u || n.kind == kChildKind) return;
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(n.descriptor);
  n.position[0] = n.placement[0] - work.frame_origin[0];
  n.position[1] = n.placement[1] + object_pool::GetPoolViewHeight();
  n.position[2] = n.placement[2] - work.frame_origin[2];
  n.extra_rotation[0] = d.motion[0];
  n.extra_rotation[1] = d.motion[1];
}

// The anchor moved by stage reference point 0, x scaled by the ratio value;
// the sum is kept from frame to frame.
void Drift(Task7Node& n, const NodeDescriptor& d, const NodeManagerWork& work, GuestPtr<be_f32> anchor,
           GuestPtr<be_f32> b) {
  for (int i = 0; i < 3; ++i) b[i] = *math::kZero;
  figures::GetBrmvPointPosition(0, b);
  if ((d.flags & kDescriptorScaledDrift) != 0u) {
    const float g = GetNodeManagerFloat();
    for (int i = 0; i < 3; ++i) b[i] = b[i] * g;
  }
  n.position_offset[0] = n.position_offset[0] + b[0] * work.ratio_value;
  n.position_offset[1] = n.position_offset[1] + b[1];
  n.position_offset[2] = n.position_offset[2] + b[2];
  for (int i = 0; i < 3; ++i) anchor[i] = anchor[i] + n.position_offset[i];
}

uint32_t PlaceAnimated(Task7Node& n, const NodeManagerWork& work) {
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(n.descriptor);
  const uint32_t handle = GuestPtrTo(&n.sprite_anim).address();
  Scratch s;
  const GuestPtr<be_f32> t = s.at(0), r = s.at(1), c = s.at(2), aim = s.at(3);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 3; ++i) s.at(k)[i] = *math::kZero;
  }
  uint32_t result = 1u;
  if (models::IsSpriteAnimAtLastFrame(handle) != 0u) {
    if ((n.flags & kNodeLoopsTrack) != 0u) {
      models::BindSpriteAnim(handle, d.sprite_anim);
    } else {
      result = 0u;
    }
  }
  const float p0[3] = {n.position[0], n.position[1], n.position[2]};
  const float dt = n.countdown > *math::kZero ? static_cast<float>(*math::kZero) : n.frame_step * n.anim_rate;
  models::AdvanceSpriteAnim(handle, dt);
  n.post_release_timer = models::GetSpriteAnimPosition(handle);
  models::ApplySpriteAnimFrame(handle, t.address(), r.address());
  if ((d.flags & kDescriptorMirrored) != 0u) {
    t[0] = t[0] * *kNodeMirrorFactor;
    r[1] = r[1] * *kNodeMirrorFactor;
    r[2] = r[2] * *kNodeMirrorFactor;
  }
  for (int i = 0; i < 3; ++i) {
    t[i] = t[i] * n.path_scale;
    c[i] = n.velocity[i];
  }
  if ((n.flags & kNodeFrameRelative) == 0u) {
    math::MatrixPushLoad(math::MatrixPtr(flow::GetGameMatrix(math::MatrixPtr(0u))));
    math::MatrixTransformPointAlt(c, c);
    math::MatrixPop();
    c[1] = n.world_position[1];
  } else {
    c[0] = c[0] - work.frame_origin[0];
    c[2] = c[2] - work.frame_origin[2];
  }
  if ((n.flags & kNodeFixedAim) == 0u) {
    for (int i = 0; i < 3; ++i) aim[i] = n.velocity[i];
    GuestStackScratch angles(8);
    const GuestPtr<be_f32> a(angles.address());
    a[0] = *math::kZero;
    a[1] = *math::kZero;
    math::VectorToAngles(aim, a);
    n.extra_rotation[0] = n.motion_x + a[0];
    n.extra_rotation[1] = n.motion_y + a[1];
  } else {
    n.extra_rotation[0] = n.motion_x;
    n.extra_rotation[1] = n.motion_y;
  }
  for (int i = 0; i < 3; ++i) n.rotation[i] = r[i];
  if ((n.flags & kNodeNoDrift) == 0u) Drift(n, d, work, c, aim);
  math::MatrixPushIdentity();
  math::MatrixTranslateVecUnchecked(c);
  math::MatrixRotateY(n.extra_rotation[1]);
  math::MatrixRotateX(n.extra_rotation[0]);
  math::MatrixTransformPointAlt(GuestPtrTo(&n.position[0]), t);
  math::MatrixStore(GuestPtrTo(&n.local_matrix[0]));
  math::MatrixPop();
  for (int i = 0; i < 3; ++i) {
    if ((n.flags & kNodeFrameRelative) == 0u) n.position[i] = n.position[i] + n.anchor_vector[i];
    n.position[i] = n.position[i] + n.damped_vector[i];
    n.anchor_point[i] = c[i];
    n.secondary_vector[i] = n.position[i] - p0[i];
  }
  if ((n.flags & kNodeFrameRelative) != 0u) n.position[1] = n.position[1] + object_pool::GetPoolViewHeight();
  return result;
}

}  // namespace

uint32_t UpdateNodePlacement(Task7Node& node) {
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (work == nullptr) return 1u;
  if ((node.flags & (kNodeVectorRequired | kNodeNoVectorQuery)) == kNodeVectorRequired) {
    return PlaceAnimated(node, *work);
  }
  PlaceFixed(node, *work);
  return 1u;
}

float GetNodeManagerFloat() { return gNodeManagerFloat; }

}  // namespace korvend::nodes
