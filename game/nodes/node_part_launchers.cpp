/*
 * Runs two sorts of node that launch actors from a posed mount. Each update zeroes a launch record
 * in guest memory and has PoseNodeModel fill it; a result of 1 together with the launch permission
 * flag leads to a spawn, and a spawn starts a voice if the node holds none. The tracking update
 * aims through a point that trails the reference point, while the launcher update first lets the
 * sprite animation set the part offsets. The path-launched flag has to be cleared before each
 * update, as StepNode does, or an old launch would count as new.
 */
#include "game/nodes/node_part_launchers.h"

#include "game/audio/counted_sounds.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_steps.h"
#include "game/models/sprite_anim.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_actor_spawn.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_model_points.h"
#include "game/nodes/node_model_pose.h"
#include "game/nodes/node_update.h"
#include "game/nodes/node_timed_spawners.h"
#include "game/scene/model_instance_access.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kLaunchesAllowed = kNodeLoopingSpawner;  // 0x1000
constexpr uint32_t kAnimDrivesParts = kNodeNoVectorQuery;   // 0x100
constexpr uint32_t kDescriptorScaledSecond = 0x20;
constexpr int32_t kTrackingActorKind = 5;
constexpr int32_t kLauncherActorKind = 4;
constexpr int32_t kLaunchMode = 6;
constexpr int32_t kAimlessState = 6;
constexpr int32_t kMountKey = 49;
constexpr uint32_t kTrackingCue = 0x10117;
constexpr uint32_t kLauncherCue = 0x10015;
constexpr uint32_t kSoundsMuted = 0x2;
constexpr int32_t kSpawnerActorKind = 3;

// The posed point and direction a launch starts from.
struct Launch {
  // Guest addresses of these vectors go to the pose and spawn calls, so the record must live in
  // guest memory.
  be_f32 point[3];
  be_f32 direction[3];
  be_f32 aim[3];
};

uint32_t ReferencePoint() {
  NodeManagerWork* work = LiveNodeManagerWork();
  return work != nullptr ? GuestPtrTo(&work->reference_point[0]).address() : 0u;
}

// Launches `actor_kind` from the posed mount and, when the pool takes it,
// re-arms the path timer.
void LaunchFromMount(Task7Node& n, int32_t actor_kind, float re_arm, Launch& l) {
  const uint8_t descriptor_flag = (GuestRecord<NodeDescriptor>(n.descriptor)->flags & kDescriptorFrameRelative) != 0u;
  const float zero = *math::kZero;
  // A refused spawn leaves the node unchanged: no launch flag, no new timer, and the last launch
  // stays as recorded.
  if (SpawnNodeActor(actor_kind, kLaunchMode, n.kind, GuestPtrTo(&l.point[0]), GuestPtrTo(&l.direction[0]),
                     descriptor_flag, zero, zero) == 0u) {
    return;
  }
  n.flags = n.flags | kNodePathLaunched;
  n.last_launch_kind = actor_kind;
  n.path_timer = re_arm;
  n.last_launch_point = n.path_index;
}

// A voice still held in the node keeps a further launch from starting another sound.
bool LaunchedThisFrame(const Task7Node& n) {
  return (n.flags & (kLaunchesAllowed | kNodePathLaunched)) == (kLaunchesAllowed | kNodePathLaunched) &&
         n.one_shot_voice == 0u;
}

float Length(const float (&v)[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The mount's world position: along the rotated mount direction by the
// mount's own length, so a scale in the world matrix does not stretch it.
void MountInWorld(const Task7Node& n, float (&out)[3]) {
  GuestStackScratch scratch(24);
  const GuestPtr<be_f32> mount(scratch.address());
  for (int i = 0; i < 6; ++i) mount[i] = *math::kZero;
  const int32_t type = GuestRecord<NodeKindEntry>(n.kind_entry)->model_type;
  // The lookup gets two vectors, 12 bytes apart; only the first is used here.
  scene::LookupInstanceTypeSubEntry(type, 0, kMountKey, mount, GuestPtr<be_f32>(scratch.address() + 12u));
  const float m[3] = {mount[0], mount[1], mount[2]};
  float turned[3];
  math::matrix_steps::TransformVector(n.world_matrix, m[0], m[1], m[2], turned);
  be_f32 unit[3];
  NormalizeLaunchDirection(turned, unit);
  // Measured before the matrix is applied. A mount of (0, 3, 4) has length 5; under a matrix that
  // doubles sizes the turned vector has length 10, but the unit vector times 5 still ends 5 from
  // the node.
  const float length = Length(m);
  for (int i = 0; i < 3; ++i) out[i] = n.position[i] + length * unit[i];
}

void Forward(const Task7Node& n, be_f32 (&out)[3]) {
  const float zero = *math::kZero;
  float d[3];
  // The first two columns are multiplied by zero, which leaves the negated third column; an
  // identity matrix gives (0, 0, -1).
  for (int r = 0; r < 3; ++r) d[r] = (n.world_matrix[4 * r] + n.world_matrix[4 * r + 1]) * zero - n.world_matrix[4 * r + 2];
  NormalizeLaunchDirection(d, out);
}

// The tracking pose: none while the reference point lies outside the cone
// ahead or launches are not allowed; else the lagging aim point follows it.
uint32_t PoseTracking(Task7Node& n, Launch& l) {
  const uint32_t point = GuestPtrTo(&l.point[0]).address();
  const uint32_t direction = GuestPtrTo(&l.direction[0]).address();
  // In this state the node poses without a target and skips both the cone test and the permission
  // test.
  if (n.behaviour_state == kAimlessState) return PoseNodeModel(n, kPosePathMode, 0u, point, direction);
  const uint32_t reference_address = ReferencePoint();
  if (reference_address == 0u) return 0u;
  const be_f32* reference = GuestRecord<be_f32>(reference_address);
  float mount[3];
  MountInWorld(n, mount);
  const float to_reference[3] = {reference[0] - mount[0], reference[1] - mount[1], reference[2] - mount[2]};
  be_f32 toward[3];
  NormalizeLaunchDirection(to_reference, toward);
  be_f32 forward[3];
  Forward(n, forward);
  // The dot product of two unit vectors, so the cosine of the angle between them: a higher limit
  // means a narrower cone.
  const float cone = std::fma(float{forward[2]}, float{toward[2]},
                              std::fma(float{forward[1]}, float{toward[1]}, float{forward[0]} * float{toward[0]}));
  // Written as a negated comparison so that a NaN also ends the pose.
  if (!(cone > *kNodeTrackingConeLimit)) return 0u;
  if ((n.flags & kLaunchesAllowed) == 0u) return 0u;
  const float rate = *kNodeTrackingFollowRate;
  // The x and y offsets close a fraction of their gap per call, while z follows at once. With a
  // rate of 0.25 and a reference 8 away, an offset of 0 becomes 2 and then 3.5. The early returns
  // above leave the offset standing.
  n.pair_offset[0] = n.pair_offset[0] + (reference[0] - n.position[0] - n.pair_offset[0]) * rate;
  n.pair_offset[1] = n.pair_offset[1] + (reference[1] - n.position[1] - n.pair_offset[1]) * rate;
  n.pair_offset[2] = reference[2] - n.position[2];
  for (int i = 0; i < 3; ++i) l.aim[i] = n.position[i] + n.pair_offset[i];
  return PoseNodeModel(n, kPosePathMode, GuestPtrTo(&l.aim[0]).address(), point, direction);
}

}  // namespace

void AdvanceNodeSpriteAnim(Task7Node& node) {
  const float zero = *math::kZero;
  if ((node.flags & kAnimDrivesParts) == 0u) {
    node.part_pitch_offset = zero;
    node.part_yaw_offset = zero;
    return;
  }
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(node.descriptor);
  const uint32_t handle = GuestPtrTo(&node.sprite_anim).address();
  // Tested before the step, so the last frame is still applied in the call that reaches it and the
  // rebind waits for the next one.
  if (models::IsSpriteAnimAtLastFrame(handle) != 0u) models::BindSpriteAnim(handle, d.sprite_anim);
  const float step = node.countdown > zero ? zero : node.frame_step * node.anim_rate;
  models::AdvanceSpriteAnim(handle, step);
  node.post_release_timer = models::GetSpriteAnimPosition(handle);
  GuestStackScratch scratch(24);
  const GuestPtr<be_f32> values(scratch.address());
  for (int i = 0; i < 6; ++i) values[i] = zero;
  models::ApplySpriteAnimFrame(handle, scratch.address(), scratch.address() + 12u);
  // Of the two vectors the frame fills, only the first one's x (pitch) and y (yaw) are used.
  node.part_pitch_offset = values[0];
  const float second = values[1];
  node.part_yaw_offset = (d.flags & kDescriptorScaledSecond) != 0u ? second * *kNodeFrameValueScale : second;
}

void UpdateTrackingNode(Task7Node& node) {
  GuestStackScratch scratch(sizeof(Launch));
  Launch& l = *scratch.as<Launch>();
  for (int i = 0; i < 3; ++i) l.point[i] = l.direction[i] = l.aim[i] = *math::kZero;
  const uint32_t posed = PoseTracking(node, l);
  // Comes after the pose, so a suppressed tracking node still aims and moves along its path; the
  // animated launcher returns before its pose.
  if ((node.flags & kNodeStepsSuppressed) != 0u) return;
  // The flag is tested again because the aimless state can report a path step without it.
  if (posed == 1u && (node.flags & kLaunchesAllowed) != 0u) LaunchFromMount(node, kTrackingActorKind, *kNodeLoopGainA, l);
  if (LaunchedThisFrame(node)) {
    const bool blocked = flow::TestGameMaskWord(kSoundsMuted) != 0u || IsActorKindBlocked(kSpawnerActorKind) != 0u;
    // A blocked sound stores 0, which leaves the next launch free to try again.
    node.one_shot_voice = blocked ? 0u : audio::PlaySoundPlain(kTrackingCue);
  }
  if ((node.flags & kNodeFireTimer) != 0u) RunNodeFireTimer(node);
}

void UpdateAnimatedLauncherNode(Task7Node& node) {
  AdvanceNodeSpriteAnim(node);
  // The animation has already stepped, so the part offsets keep moving even when this ends the
  // update.
  if (StampTriggerRange(node, *kNodeTriggerRangeB)) return;
  if ((node.flags & kNodeStepsSuppressed) != 0u) return;
  // A target of 0 means no aiming. Without a live manager the node still poses and launches,
  // unlike the tracking node, which gives up.
  const uint32_t target = (node.flags & kNodeAimsAtReference) != 0u ? ReferencePoint() : 0u;
  GuestStackScratch scratch(sizeof(Launch));
  Launch& l = *scratch.as<Launch>();
  for (int i = 0; i < 3; ++i) l.point[i] = l.direction[i] = *math::kZero;
  const uint32_t posed =
      PoseNodeModel(node, kPosePathMode, target, GuestPtrTo(&l.point[0]).address(), GuestPtrTo(&l.direction[0]).address());
  if (posed == 1u && (node.flags & kLaunchesAllowed) != 0u) LaunchFromMount(node, kLauncherActorKind, *kNodeLauncherReArm, l);
  if (LaunchedThisFrame(node)) {
    node.one_shot_voice = flow::TestGameMaskWord(kSoundsMuted) != 0u ? 0u : audio::PlaySoundPlain(kLauncherCue);
  }
}

}  // namespace korvend::nodes
