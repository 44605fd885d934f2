/*
 * Launches one actor from a point on a node's model. A point is chosen, the node's matrix is
 * carried to the aim part, and the matrix then gives both the launch position and the direction.
 * The actor kind is settled last, from the request, the aim and the descriptor. Only a successful
 * spawn is recorded on the node and counted towards the warning cue, whose countdown is shared by
 * all nodes through the manager's work area.
 */
#include "game/nodes/node_model_launch.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/random_numbers.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/node_actor_spawn.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_model_points.h"
#include "game/scene/model_instance_access.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::nodes {
namespace {

// How a node kind aims its launches: P and R turn the aim part by the
// node's part angles and shoot along z, Q shoots along the node's y from
// the point placed by its matrix alone.
enum class Aim { kP, kQ, kR };

constexpr int32_t kFixedPointKind = 12;
constexpr int32_t kShotRequest = 6;
constexpr int32_t kAimPartKind19 = 48;
constexpr int32_t kAimPart = 49;
constexpr int32_t kWarningDelayMin = 10;
constexpr int32_t kWarningDelaySpread = 5;
constexpr int32_t kWarningCues[3] = {0x55003338, 0x55003339, 0x5500333A};

Aim AimOf(int32_t kind) {
  if (kind == 18 || kind == 20) return Aim::kP;
  if (kind == 25 || kind == 26) return Aim::kQ;
  return Aim::kR;
}

// Kept in guest scratch memory because the matrix and spawn calls take guest pointers. Point and
// position are four wide for the transform by a 4x4 matrix.
struct LaunchScratch {
  be_f32 matrix[16];
  be_f32 translation[3];
  be_f32 angles[3];
  be_f32 point[4];
  be_f32 position[4];
  be_f32 direction[3];
};

template <size_t N>
GuestPtr<be_f32> Ptr(be_f32 (&v)[N]) {
  return GuestPtrTo(&v[0]);
}

// The launch point, or null: requested kind 12 takes the fixed point, the
// others the next point of the launch list.
const scene::TypeEmitPoint* LaunchPoint(Task7Node& node, const scene::TypePointTable& table, int32_t requested) {
  if (requested == kFixedPointKind) {
    return table.fixed_point != 0u ? GuestRecord<scene::TypeEmitPoint>(table.fixed_point) : nullptr;
  }
  if (table.launch_points == 0u) return nullptr;
  // The index advances before it is read, so a node starting at 0 launches first from point 1; a
  // list of three goes 1, 2, 0. The step is stored at once and stays even when the spawn is
  // refused.
  return &PointAt(table.launch_points, AdvancePointIndex(table.launch_points, node.shot_point_index));
}

// The node's matrix carried to its aim part: the part's rest translation and
// rotation, then (P, R) the node's part yaw and pitch.
void PlaceAimPart(const Task7Node& node, int32_t type, Aim aim, LaunchScratch& s) {
  // A copy is turned, so the node's own matrix stays as it was.
  std::memcpy(s.matrix, node.world_matrix, sizeof(s.matrix));
  const float zero = *math::kZero;
  // Aim kQ skips the lookup, and these zeros then make the translation empty and skip the three
  // rest rotations.
  for (int i = 0; i < 3; ++i) s.translation[i] = s.angles[i] = zero;
  if (aim != Aim::kQ) {
    scene::LookupInstanceTypeSubEntry(type, 0, node.kind == 19 ? kAimPartKind19 : kAimPart, Ptr(s.translation),
                                      Ptr(s.angles));
  }
  math::ApplyTranslation(Ptr(s.matrix), Ptr(s.translation));
  const float factor = *kNodeLaunchAngleFactor;
  // The rest angles are scaled by the factor, the part angles further down are used as they are.
  // Rotations do not commute, so the order Z, Y, X and then yaw before pitch must be kept.
  if (s.angles[2] != zero) math::ApplyRotationZ(Ptr(s.matrix), s.angles[2] * factor);
  if (s.angles[1] != zero) math::ApplyRotationY(Ptr(s.matrix), s.angles[1] * factor);
  if (s.angles[0] != zero) math::ApplyRotationX(Ptr(s.matrix), s.angles[0] * factor);
  if (aim == Aim::kQ) return;
  const float yaw = node.part_yaw + node.part_yaw_offset;
  if (yaw != zero) math::ApplyRotationY(Ptr(s.matrix), yaw);
  const float pitch = node.part_pitch + node.part_pitch_offset;
  if (pitch != zero) math::ApplyRotationX(Ptr(s.matrix), pitch);
}

// Multiplies only the 3x3 part of the matrix, so the node's position does not bend the direction.
// For kQ the axis (0, 1, 0) picks elements 1, 5 and 9; otherwise 2, 6 and 10 are taken times the
// muzzle value, and normalising removes its size but keeps its sign.
void SetLaunchDirection(Aim aim, LaunchScratch& s) {
  const float zero = *math::kZero;
  const float one = *math::kOne;
  const float muzzle = *kNodeMuzzleAxis;
  const float along_y = aim == Aim::kQ ? one : zero;
  const float along_z = aim == Aim::kQ ? zero : muzzle;
  const float axis[3] = {zero, along_y, along_z};
  float d[3];
  for (int r = 0; r < 3; ++r) {
    const be_f32* row = &s.matrix[4 * r];
    d[r] = row[0] * axis[0] + row[1] * axis[1] + row[2] * axis[2];
  }
  NormalizeLaunchDirection(d, s.direction);
}

// Only request 6 is translated. A node of kind 18 asking for 6 gets 9 when the stage table flag is
// set and 8 when not; a node of kind 19 gets 7 or 6 by its descriptor flag; a request of 12 stays
// 12.
int32_t ActorKindFor(int32_t requested, Aim aim, uint8_t descriptor_flag) {
  if (requested != kShotRequest) return requested;
  if (aim == Aim::kR) return descriptor_flag != 0u ? 7 : 6;
  return flow::GetStageTableFlag(-1) != 0u ? 9 : 8;
}

void CountTowardsWarning() {
  NodeManagerWork* work = LiveNodeManagerWork();
  if (work == nullptr) return;
  // Lowered once per spawned actor. If the draw below is 3, the countdown is set to 13 and the
  // thirteenth launch after this one plays the next cue.
  work->launch_warning_countdown = work->launch_warning_countdown - 1;
  if (work->launch_warning_countdown > 0) return;
  camera::StartOverlayEffectRandomB(kWarningCues[0], kWarningCues[1], kWarningCues[2]);
  work->launch_warning_countdown = math::RandomIntRange(0, kWarningDelaySpread) + kWarningDelayMin;
}

}  // namespace

void LaunchActorFromModelPoint(Task7Node& node, int32_t requested_kind, int32_t launch_mode, float value_c,
                               float value_d) {
  const scene::TypePointTable* table = NodePointTable(node);
  if (table == nullptr) return;
  const int32_t type = GuestRecord<NodeKindEntry>(node.kind_entry)->model_type;
  const Aim aim = AimOf(node.kind);
  const scene::TypeEmitPoint* point = LaunchPoint(node, *table, requested_kind);
  if (point == nullptr) return;
  GuestStackScratch scratch(sizeof(LaunchScratch));
  LaunchScratch& s = *scratch.as<LaunchScratch>();
  PlaceAimPart(node, type, aim, s);
  for (int i = 0; i < 3; ++i) s.point[i] = point->offset[i];
  // A fourth component of one lets the matrix's translation take part in the position.
  s.point[3] = *math::kOne;
  math::TransformVectorByMatrix(Ptr(s.matrix), Ptr(s.point), Ptr(s.position));
  SetLaunchDirection(aim, s);
  const uint8_t descriptor_flag = (GuestRecord<NodeDescriptor>(node.descriptor)->flags & kDescriptorFrameRelative) != 0u;
  const int32_t actor_kind = ActorKindFor(requested_kind, aim, descriptor_flag);
  // A refused spawn leaves the flags, the last launch values and the warning countdown untouched.
  if (SpawnNodeActor(actor_kind, launch_mode, node.kind, Ptr(s.position), Ptr(s.direction), descriptor_flag, value_c,
                     value_d) == 0u) {
    return;
  }
  node.flags = node.flags | kNodePathLaunched;
  // Records the translated kind, not the requested one: a request of 6 can be stored as 8.
  node.last_launch_kind = actor_kind;
  node.last_launch_point = node.shot_point_index;
  CountTowardsWarning();
}

}  // namespace korvend::nodes
