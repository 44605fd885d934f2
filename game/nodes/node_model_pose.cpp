/*
 * Poses a node's mount and, when asked, turns the node's part angles toward a target. The world
 * matrix is carried to the mount's rest pose; aiming looks at the target from there, and the new
 * yaw and pitch are applied afterwards for the posed point and direction. Aiming happens on any
 * call that has a target and gets past the table checks, but the outputs are written only in path
 * mode on a call that advances the path index.
 */
#include "game/nodes/node_model_pose.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_model_points.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_types.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr int32_t kMountKey = 49;
constexpr int32_t kMountFallbackKey = 48;

// The pose's guest-side vectors and matrices.
struct PoseScratch {
  be_f32 mount_position[3];
  be_f32 mount_angles[3];
  be_f32 posed[16];
  be_f32 inverse[16];
  be_f32 in[4];
  be_f32 out[4];
  be_f32 aim[2];
};

template <typename T>
GuestPtr<be_f32> At(T& field) {
  return GuestPtrTo(&field[0]);
}

// Zero counts as positive, so a zero step still gets a direction in ApproachValue.
float Sign(float value) { return value < *math::kZero ? -*math::kOne : static_cast<float>(*math::kOne); }

// The model type's mount (key 49, else 48), or zeros.
void FindMount(int32_t type, PoseScratch& s) {
  for (int i = 0; i < 3; ++i) s.mount_position[i] = s.mount_angles[i] = *math::kZero;
  for (int32_t key : {kMountKey, kMountFallbackKey}) {
    if (scene::LookupInstanceTypeSubEntry(type, 0, key, At(s.mount_position), At(s.mount_angles)) != 0) return;
  }
  // Clears again so that nothing a failed lookup may have written is used as a mount.
  for (int i = 0; i < 3; ++i) s.mount_position[i] = s.mount_angles[i] = *math::kZero;
}

// The same Z, Y, X order as for a launch's aim part; changing it would give another pose.
void TurnByMount(PoseScratch& s) {
  const GuestPtr<be_f32> m = At(s.posed);
  const float zero = *math::kZero;
  const float scale = *kNodePartAngleScale;
  if (s.mount_angles[2] != zero) math::ApplyRotationZ(m, s.mount_angles[2] * scale);
  if (s.mount_angles[1] != zero) math::ApplyRotationY(m, s.mount_angles[1] * scale);
  if (s.mount_angles[0] != zero) math::ApplyRotationX(m, s.mount_angles[0] * scale);
}

// The part angles one step toward the target seen from the posed matrix.
void Aim(Task7Node& n, uint32_t target, PoseScratch& s) {
  // Inverting the matrix brings the world target into the mount's space. It is done before yaw and
  // pitch are applied, so the angles found are absolute ones for the part and not offsets from its
  // present pose.
  math::CopyInvertMatrix4x4(At(s.inverse), At(s.posed));
  const be_f32* t = GuestRecord<be_f32>(target);
  for (int i = 0; i < 3; ++i) s.in[i] = t[i];
  s.in[3] = *math::kOne;
  math::TransformVectorByMatrix(At(s.inverse), At(s.in), At(s.out));
  // Leaves both angles at zero should the conversion below not write them.
  s.aim[0] = s.aim[1] = *math::kZero;
  math::VectorToAnglesChecked(At(s.out), At(s.aim));
  const float gain = *kNodeLaunchScaleG5;
  // The step limits go through the frame rate scaling, while the gain is used as it is.
  const float low = tasks::ScaleByFrameRate(*kNodeAimMinimumRate);
  const float high = tasks::ScaleByFrameRate(*kNodeAimMaximumRate);
  n.part_pitch = ApproachValue(n.part_pitch, s.aim[0], gain, low, high);
  n.part_yaw = ApproachValue(n.part_yaw, s.aim[1], gain, low, high);
}

void WritePosedPoint(const Task7Node& n, uint32_t path, PoseScratch& s, uint32_t out) {
  const scene::TypeEmitPoint& p = PointAt(path, n.path_index);
  for (int i = 0; i < 3; ++i) s.in[i] = p.offset[i];
  s.in[3] = *math::kOne;
  math::TransformVectorByMatrix(At(s.posed), At(s.in), At(s.out));
  be_f32* o = GuestRecord<be_f32>(out);
  for (int i = 0; i < 3; ++i) o[i] = s.out[i];
}

// The zero factor drops the first two columns, which leaves the matrix's z column negated: an
// identity matrix gives (0, 0, -1).
void WritePosedDirection(const PoseScratch& s, uint32_t out) {
  const float zero = *math::kZero;
  float d[3];
  for (int r = 0; r < 3; ++r) d[r] = (s.posed[4 * r] + s.posed[4 * r + 1]) * zero - s.posed[4 * r + 2];
  NormalizeLaunchDirection(d, GuestRecord<be_f32>(out));
}

}  // namespace

// Returns 1 only when the outputs were due, so a caller must not read them after a 0. The part
// angles may have changed in either case.
uint32_t PoseNodeModel(Task7Node& node, int32_t mode, uint32_t target, uint32_t point_out, uint32_t direction_out) {
  const int32_t type = GuestRecord<NodeKindEntry>(node.kind_entry)->model_type;
  const uint32_t header = scene::GetInstanceTypeWord(type);
  if (header == 0u) return 0u;
  const scene::TypePointTable& table = *GuestRecord<scene::TypePointTable>(header);
  bool advancing = false;
  if (mode == kPosePathMode) {
    if (table.path == 0u) return 0u;
    // While the timer is still above its base value the index stays, and the call can aim but
    // writes no outputs.
    if (!RunLaunchTimer(node.path_timer)) {
      AdvancePointIndex(table.path, node.path_index);
      advancing = true;
    }
  } else if (table.launch_points == 0u) {
    // Other modes need the launch list to exist but never set advancing, so they can only aim.
    return 0u;
  }
  GuestStackScratch scratch(sizeof(PoseScratch));
  PoseScratch& s = *scratch.as<PoseScratch>();
  FindMount(type, s);
  for (int i = 0; i < 16; ++i) s.posed[i] = node.world_matrix[i];
  math::ApplyTranslation(At(s.posed), At(s.mount_position));
  TurnByMount(s);
  if (target != 0u) Aim(node, target, s);
  if (!advancing) return 0u;
  // Comes after Aim, so the point and direction already show this call's new angles.
  math::ApplyRotationY(At(s.posed), node.part_yaw + node.part_yaw_offset);
  math::ApplyRotationX(At(s.posed), node.part_pitch + node.part_pitch_offset);
  if (point_out != 0u) WritePosedPoint(node, table.path, s, point_out);
  if (direction_out != 0u) WritePosedDirection(s, direction_out);
  return 1u;
}

// Moves current by a share of the distance, held between the two step limits; a limit that is not
// above zero is ignored. With gain 0.5, minimum 1 and maximum 3, going from 0 to 10 wants 5 and
// moves 3.
float ApproachValue(float current, float target, float gain, float minimum_step, float maximum_step) {
  const float zero = *math::kZero;
  const float difference = target - current;
  const float wanted = difference * gain;
  float step = wanted;
  if (minimum_step > zero) {
    if (std::fabs(step) < minimum_step) step = minimum_step * Sign(step);
    // Already on the target the step is none, so the value stays there.
    if (difference > zero ? step > difference : step < difference || difference == zero) step = difference;
  }
  if (maximum_step > zero && std::fabs(wanted) > maximum_step) step = maximum_step * Sign(wanted);
  return current + step;
}

}  // namespace korvend::nodes
