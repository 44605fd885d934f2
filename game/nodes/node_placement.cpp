/*
 * Works out a node's position each frame in one of two ways, chosen by two node flags. A fixed
 * node is set from its placement, moved by the frame origin and the pool's view height. An
 * animated node steps its sprite animation, takes the frame's translation as a point on a track,
 * and carries that point through a matrix built from an anchor and two aim angles. The result is 0
 * only when a track that does not loop was already at its last frame; without a live manager it is
 * 1 and nothing moves.
 */
#include "game/nodes/node_placement.h"

#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/math/angles.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/models/sprite_anim.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_manager_task.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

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
  // Four vectors of three floats, 12 bytes each.
  GuestStackScratch block{48};
  GuestPtr<be_f32> at(int k) const { return GuestPtr<be_f32>(block.address() + 12u * static_cast<uint32_t>(k)); }
};

void PlaceFixed(Task7Node& n, const NodeManagerWork& work) {
  // Nodes that are not frame-relative, and the child kind, keep the position they have.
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
    // The float stays 0, so this flag cancels the frame's movement; the sum gathered so far still
    // applies.
    for (int i = 0; i < 3; ++i) b[i] = b[i] * g;
  }
  n.position_offset[0] = n.position_offset[0] + b[0] * work.ratio_value;
  n.position_offset[1] = n.position_offset[1] + b[1];
  n.position_offset[2] = n.position_offset[2] + b[2];
  for (int i = 0; i < 3; ++i) anchor[i] = anchor[i] + n.position_offset[i];
}

// The identity translated to the anchor and turned by the aim (y, x), kept
// as the local matrix; the track point through it is the position. The
// builders' steps row by row in registers and the point's fused sums in the
// matrix queries' order, so the bits are the matrix stack's.
KORVEND_FMA_CLONES void PlaceOnTrack(Task7Node& n, GuestPtr<be_f32> anchor, GuestPtr<be_f32> point) {
  // With both angles zero the point is simply added to the anchor: anchor (10, 0, 5) and point (1,
  // 2, 3) give (11, 2, 8).
  const be_f32* identity = math::IdentityMatrix->data();
  const float ax = anchor[0], ay = anchor[1], az = anchor[2];
  const math::SinCosValues y = math::SinCosOfAngle(n.extra_rotation[1]);
  const math::SinCosValues x = math::SinCosOfAngle(n.extra_rotation[0]);
  float m[16];
  for (int r = 0; r < 4; ++r) {
    float c0 = identity[4 * r + 0], c1 = identity[4 * r + 1], c2 = identity[4 * r + 2], c3 = identity[4 * r + 3];
    // Has to run before the rotations, which overwrite the columns this sum reads.
    c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, ax, ay, az);
    math::matrix_steps::RotateRowY(c0, c2, y.sin, y.cos);
    math::matrix_steps::RotateRowXZ(c1, c2, x.sin, x.cos);
    m[4 * r + 0] = c0;
    m[4 * r + 1] = c1;
    m[4 * r + 2] = c2;
    m[4 * r + 3] = c3;
  }
  const float px = point[0], py = point[1], pz = point[2];
  n.position[2] = std::fma(m[9], py, std::fma(m[10], pz, m[8] * px)) + m[11];
  n.position[1] = std::fma(m[5], py, std::fma(m[6], pz, m[4] * px)) + m[7];
  // The x row nests its products in another order than y and z; making them alike could change the
  // last bits.
  n.position[0] = std::fma(m[0], px, std::fma(m[2], pz, m[1] * py)) + m[3];
  for (int i = 0; i < 16; ++i) n.local_matrix[i] = m[i];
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
  // Checked before the step, so the 0 comes one call after the last frame was reached. The rest of
  // the placement still runs, and the node has a current position even then.
  if (models::IsSpriteAnimAtLastFrame(handle) != 0u) {
    if ((n.flags & kNodeLoopsTrack) != 0u) {
      models::BindSpriteAnim(handle, d.sprite_anim);
    } else {
      result = 0u;
    }
  }
  // The position before this step, needed at the end for the difference kept in secondary_vector.
  const float p0[3] = {n.position[0], n.position[1], n.position[2]};
  // A running countdown holds the track still, but the anchor, drift and aim are worked out all
  // the same.
  const float dt = n.countdown > *math::kZero ? static_cast<float>(*math::kZero) : n.frame_step * n.anim_rate;
  models::AdvanceSpriteAnim(handle, dt);
  n.post_release_timer = models::GetSpriteAnimPosition(handle);
  models::ApplySpriteAnimFrame(handle, t.address(), r.address());
  // With a factor of -1 this is a reflection in x: the x translation and the turns about y and z
  // change sign, while the turn about x keeps its own.
  if ((d.flags & kDescriptorMirrored) != 0u) {
    t[0] = t[0] * *kNodeMirrorFactor;
    r[1] = r[1] * *kNodeMirrorFactor;
    r[2] = r[2] * *kNodeMirrorFactor;
  }
  for (int i = 0; i < 3; ++i) {
    t[i] = t[i] * n.path_scale;
    // The velocity field supplies the anchor here and the aim vector further down.
    c[i] = n.velocity[i];
  }
  if ((n.flags & kNodeFrameRelative) == 0u) {
    math::MatrixPushLoad(math::MatrixPtr(flow::GetGameMatrix(math::MatrixPtr(0u))));
    math::MatrixTransformPointAlt(c, c);
    math::MatrixPop();
    // The transformed height is dropped in favour of the node's own world height.
    c[1] = n.world_position[1];
  } else {
    // Only x and z are moved by the frame origin; the height is dealt with after the track point
    // has been placed.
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
  // Drift uses the aim vector as its work space, so it has to follow the angle calculation that
  // reads it.
  if ((n.flags & kNodeNoDrift) == 0u) Drift(n, d, work, c, aim);
  PlaceOnTrack(n, c, t);
  for (int i = 0; i < 3; ++i) {
    if ((n.flags & kNodeFrameRelative) == 0u) n.position[i] = n.position[i] + n.anchor_vector[i];
    n.position[i] = n.position[i] + n.damped_vector[i];
    // The anchor is kept with the drift included; the model update record passes it on as its view
    // offset.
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
  // The second bit sends a node to the fixed placement. AdvanceNodeSpriteAnim steps the animation
  // only with that bit set, so a node's animation is driven either from there or from here.
  if ((node.flags & (kNodeVectorRequired | kNodeNoVectorQuery)) == kNodeVectorRequired) {
    return PlaceAnimated(node, *work);
  }
  PlaceFixed(node, *work);
  return 1u;
}

float GetNodeManagerFloat() { return gNodeManagerFloat; }

}  // namespace korvend::nodes
