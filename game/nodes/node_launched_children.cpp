/*
 * Runs a carried child through its states: attached, waiting for release, flying.
 * UpdateLaunchedChildNode is the per-frame entry; until release it copies the parent's placement,
 * then Release turns the parent's orientation into a velocity, sets up the trail and updates the
 * parent's counts. From then on Fly alone moves the child and ends by updating the trail effect.
 * `world_position` carries the flight and `position` is derived from it, less the task's frame
 * origin for frame-relative nodes.
 */
#include "game/nodes/node_launched_children.h"

#include "game/effects/effect_objects.h"
#include "game/figures/brmv_points.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_steps.h"
#include "game/math/random_numbers.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/node_child_arming.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_release.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::nodes {
namespace {

// States of `child_state`. Any other value makes UpdateLaunchedChildNode return without moving the
// child, provided its parent exists.
constexpr int32_t kAttached = 0;
constexpr int32_t kReleaseDelay = 2;
constexpr int32_t kFlying = 3;
constexpr uint32_t kTrailEffectKind = 27;
constexpr int32_t kNoVariant = -1;
constexpr uint32_t kFirstChildCue = 0x10096;

Task7Node* FindParent(const Task7Node& child) {
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (work == nullptr) return nullptr;
  Task7Node* parent = nullptr;
  // The walk does not stop at a match, so if several nodes carried the id, the last in list order
  // would win.
  ForEachNode(work->container, [&](Task7Node& n) {
    if (n.id == child.link_target_id) parent = &n;
  });
  return parent;
}

float SpeedRatio() {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> v(scratch.address());
  // The vector starts at zero so that its middle component, the only one used, is defined even if
  // the query leaves it unwritten.
  for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  player::PlayerGetTripleC(v, GuestPtr<be_f32>(scratch.address() + 4u), GuestPtr<be_f32>(scratch.address() + 8u));
  return v[1] / tasks::ScaleByFrameRate(*kNodeCarrierSpeedReference);
}

// The upper 3 x 3 of m applied to v, into out.
void Turn(const be_f32* m, float x, float y, float z, be_f32* out) {
  float r[3];
  math::matrix_steps::TransformVector(m, x, y, z, r);
  for (int i = 0; i < 3; ++i) out[i] = r[i];
}

void Release(Task7Node& n, Task7Node& parent, float ratio) {
  n.child_state = kFlying;
  // The child stops being carried and starts scoring in one step, together with the change to the
  // flying state.
  n.flags = (n.flags & ~(kNodeVectorRequired | kNodeCarrying)) | kNodeScoring;
  n.post_release_timer = static_cast<float>(tasks::ScaleByFrameFactorToInt(*math::kOne));
  GuestStackScratch scratch(24);
  const uint32_t direction = scratch.address(), forward = scratch.address() + 12u;
  ComputeChildLaunchVectors(parent, n, direction, forward);
  const be_f32* d = GuestRecord<be_f32>(direction);
  const be_f32* f = GuestRecord<be_f32>(forward);
  const float forward_speed = tasks::ScaleByFrameRate(*kNodeChildLaunchSpeed * ratio);
  const float launch_speed = tasks::ScaleByFrameRate(*kNodeChildLaunchSpeed);
  // The fan direction always gets the full launch speed, while the parent's forward axis gets it
  // scaled by the player's speed ratio. At ratio 0 the child leaves along the fan direction alone.
  for (int i = 0; i < 3; ++i) n.velocity[i] = d[i] * launch_speed + f[i] * forward_speed;
  for (int i = 0; i < 3; ++i) n.world_position[i] = n.position[i];
  const NodeManagerWork* work = LiveNodeManagerWork();
  // Adds the origin's x and z that Fly subtracts again each frame; without this the child would
  // jump by the origin on its first flying frame. Height is not shifted in either place.
  if ((n.flags & kNodeFrameRelative) != 0u && work != nullptr) {
    n.world_position[0] = n.world_position[0] + work->frame_origin[0];
    n.world_position[2] = n.world_position[2] + work->frame_origin[2];
  }
  InitChildTrailState(n);
  const uint32_t set = GuestRecord<NodeKindEntry>(parent.kind_entry)->child_set;
  // Must run before the count drops below: only while every child of the set is still attached is
  // this the first release, so the cue sounds for that one and not for later children.
  if (set != 0u && parent.attached_count == GuestRecord<NodeChildSet>(set)->child_count) {
    PlaySoundUnlessMuted(kFirstChildCue);
  }
  parent.attached_count = parent.attached_count - 1;
  parent.armed_child = 0u;
  parent.released_count = parent.released_count + 1;
}

void Fly(Task7Node& n) {
  for (int i = 0; i < 3; ++i) n.velocity[i] = n.velocity[i] * *kNodeChildDrag;
  const float s = tasks::GetFrameStepFactor();
  // Gravity is divided by the square of the frame step factor, which turns an acceleration into
  // per-frame units; the two multiplications by `dt` below then apply it to velocity and height.
  const float g = *kNodeChildGravity / (s * s);
  const float dt = n.frame_step;
  n.world_position[0] = n.world_position[0] + n.velocity[0] * dt;
  n.world_position[2] = n.world_position[2] + n.velocity[2] * dt;
  // The vertical velocity changes before the height does, so this frame's fall already includes
  // this frame's gravity. With velocity 2, g 0.5 and dt 1 the child rises 1.5, not 2.
  n.velocity[1] = n.velocity[1] - g * dt;
  n.world_position[1] = n.world_position[1] + n.velocity[1] * dt;
  const bool frame_relative = (n.flags & kNodeFrameRelative) != 0u;
  // A child that is not frame-relative is shifted by the figure point's vector each frame, and the
  // shift stays in `world_position`. A frame-relative one gets its offset from the frame origin
  // below instead.
  if (!frame_relative) {
    GuestStackScratch scratch(12);
    const GuestPtr<be_f32> b(scratch.address());
    for (int i = 0; i < 3; ++i) b[i] = *math::kZero;
    figures::GetBrmvPointPosition(0, b);
    for (int i = 0; i < 3; ++i) n.world_position[i] = n.world_position[i] + b[i];
  }
  for (int i = 0; i < 3; ++i) n.position[i] = n.world_position[i];
  const NodeManagerWork* work = LiveNodeManagerWork();
  if (frame_relative && work != nullptr) {
    n.position[0] = n.position[0] - work->frame_origin[0];
    n.position[2] = n.position[2] - work->frame_origin[2];
  }
  n.post_release_timer = n.post_release_timer - dt;
  // The flight ends by taking the child's strength to zero, not by retiring it here. The test is
  // strict, so a timer of exactly 0 lasts one more frame.
  if (n.post_release_timer < *math::kZero) n.strength = 0;
  UpdateChildTrailEffect(n);
}

}  // namespace

void UpdateLaunchedChildNode(Task7Node& node) {
  if (node.child_state == kFlying) {
    Fly(node);  // a flying child outlives its parent
    return;
  }
  Task7Node* parent = FindParent(node);
  if (parent == nullptr) {
    RetireNode(node);
    return;
  }
  const float ratio = SpeedRatio();
  switch (node.child_state) {
    case kAttached:
      // Being locked is what starts the release. The delay grows with the speed ratio, and the new
      // state is acted on in this same call, because the code after the switch tests it again.
      if ((node.flags & kNodeLocked) != 0u) {
        node.child_state = kReleaseDelay;
        node.release_counter = tasks::ScaleByFrameFactorToInt(*kNodeReleaseDelayFactor * ratio);
      }
      break;
    case kReleaseDelay: break;
    default: return;
  }
  // Placement comes before Release, which reads the child's position and world matrix as its
  // starting point.
  CopyParentPlacement(node, *parent);
  if (node.child_state != kReleaseDelay) return;
  const int32_t c = node.release_counter;
  node.release_counter = c - 1;
  // The count is tested before its decrement: a delay of 2 returns on 2 and on 1, and releases on
  // the third update. A delay of 0 releases at once, and a full lock cuts any delay short.
  if (c > 0 && (node.flags & kNodeFullyLocked) == 0u) return;
  Release(node, *parent, ratio);
}

void ComputeChildLaunchVectors(const Task7Node& parent, const Task7Node& child, uint32_t direction_out,
                               uint32_t forward_out) {
  if (direction_out == 0u) return;
  const int32_t k = child.released_count;
  // Integer division pairs the ordinals: 0 and 1 get one fan step, 2 and 3 get two, 4 and 5 three.
  // The odd one of each pair is then multiplied by the axis factor to pick its side.
  float angle = math::WrapAngle(*kNodeChildFanStep * static_cast<float>(k / 2 + 1));
  if (k % 2 != 0) angle = angle * *kNodeMuzzleAxis;
  const float zero = *math::kZero, unit = *math::kOne;
  GuestStackScratch scratch(64);
  const GuestPtr<be_f32> m(scratch.address());
  // Works on a copy, since the rotations below change the matrix in place and the parent's own
  // must stay as it is.
  for (int i = 0; i < 16; ++i) m[i] = parent.world_matrix[i];
  // The forward axis has to be taken before the tilt and fan rotations, or it would lean with the
  // launch direction.
  if (forward_out != 0u) Turn(m.get(), zero, zero, unit, GuestRecord<be_f32>(forward_out));
  math::ApplyRotationX(m, *kNodeChildLaunchTilt);
  math::ApplyRotationZ(m, angle);
  Turn(m.get(), zero, unit, zero, GuestRecord<be_f32>(direction_out));
}

void InitChildTrailState(Task7Node& node) {
  node.trail_effect = 0u;
  for (be_f32& f : node.trail_factors) f = *math::kOne;
  const ChildTrailEntries& table = *ChildTrailTable;
  node.trail_sizes[0] = node.trail_sizes[1] = table[0].initial_size;
  node.trail_sizes[2] = node.trail_sizes[3] = table[1].initial_size;
  node.trail_spins[0] = node.trail_spins[1] = *math::kZero;
  // Both matrices start as copies of the world matrix; the second is then inverted in place,
  // leaving a matrix and its inverse fixed at the moment of release.
  for (int i = 0; i < 16; ++i) node.release_matrix_a[i] = node.release_matrix_b[i] = node.world_matrix[i];
  math::InvertMatrix4x4(GuestPtrTo(&node.release_matrix_b[0]));
}

void UpdateChildTrailEffect(Task7Node& node) {
  struct Locals {
    be_f32 offset[3];
    be_f32 rotation[3];
    effects::EffectTransformSource source;
  };
  // The effect calls take guest addresses, so the offset, rotation and source record live in guest
  // stack memory rather than in host locals.
  GuestStackScratch scratch(sizeof(Locals));
  Locals& l = *scratch.as<Locals>();
  const float zero = *math::kZero;
  for (int i = 0; i < 3; ++i) l.offset[i] = zero;
  if ((node.flags & kNodeFrameRelative) == 0u) figures::GetBrmvPointPosition(0, GuestPtrTo(&l.offset[0]));
  l.rotation[0] = zero;
  l.rotation[1] = *kNodeChildTrailOrientation;
  l.rotation[2] = zero;
  l.source = effects::EffectTransformSource{};
  l.source.position = GuestPtrTo(&node.position[0]).address();
  l.source.second = GuestPtrTo(&l.rotation[0]).address();
  const uint32_t source = GuestPtrTo(&l.source).address();
  if (node.trail_effect != 0u) effects::SetInstancePosition(node.trail_effect, GuestPtrTo(&l.offset[0]).address());
  // A zero handle means no effect exists yet, so creation is tried again on each call until one
  // succeeds; after that the same source record only moves it.
  if (node.trail_effect == 0u) {
    node.trail_effect = effects::CreateEffectObject(kTrailEffectKind, kNoVariant, source);
  } else {
    effects::ApplyObjectTransform(node.trail_effect, source);
  }
  const float flicker = *kNodeChildTrailFlicker;
  // The one constant is both the chance and the dimmed value: if it were 0.7, a draw below 0.7
  // would give factor 0.7 and any other draw 1.
  node.trail_factors[3] = math::RandomUnitFloat() < flicker ? flicker : static_cast<float>(*math::kOne);
  const ChildTrailEntries& table = *ChildTrailTable;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      be_f32& size = node.trail_sizes[2 * i + j];
      size = size + table[static_cast<size_t>(i)].size_change;
      // Written as a negated test so that a NaN also becomes zero. Sizes 0 and 1 follow table
      // entry 0, sizes 2 and 3 entry 1.
      if (!(size > zero)) size = zero;
    }
    node.trail_spins[i] = node.trail_spins[i] + table[static_cast<size_t>(i)].spin_change;
  }
  // The factor is the share of the initial size that is left: a size of 4 that has shrunk to 3
  // gives 0.75.
  effects::SetInstanceFactor(node.trail_effect, node.trail_sizes[0] / table[0].initial_size);
}

}  // namespace korvend::nodes
