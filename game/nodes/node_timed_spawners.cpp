/*
 * Launches actors from a node on two separate timers kept in the node. Each routine first runs its
 * timer and goes on only when RunLaunchTimer returns false. The path spawner reads world_matrix,
 * so the node's transform has to be built before it runs.
 */
#include "game/nodes/node_timed_spawners.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_actor_spawn.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_model_launch.h"
#include "game/nodes/node_model_points.h"
#include "generated/default/guest_thread.h"


namespace korvend::nodes {
namespace {

constexpr int32_t kPathActorKind = 3;
constexpr int32_t kPathLaunchMode = 6;
constexpr int32_t kFireRequestedKind = 12;
constexpr int32_t kFireLaunchMode = 8;

struct PathLaunch {
  be_f32 point[4];
  be_f32 position[4];
  be_f32 direction[3];
};

// The node's local -z through its rotation, normalised.
void ForwardDirection(const Task7Node& node, be_f32* out) {
  const float zero = *math::kZero;
  float d[3];
  for (int r = 0; r < 3; ++r) {
    const be_f32* row = &node.world_matrix[4 * r];
    // Negates the third element of each row; an identity matrix gives (0, 0, -1). Normalising then
    // takes out the scale that the world matrix carries.
    d[r] = (row[0] + row[1]) * zero - row[2];
  }
  NormalizeLaunchDirection(d, out);
}

}  // namespace

void RunNodePathSpawner(Task7Node& node) {
  const scene::TypePointTable* table = NodePointTable(node);
  if (table == nullptr || table->path == 0u) return;
  if (RunLaunchTimer(node.path_timer)) return;
  const int32_t index = AdvancePointIndex(table->path, node.path_index);
  const scene::TypeEmitPoint& p = PointAt(table->path, index);
  GuestStackScratch scratch(sizeof(PathLaunch));
  PathLaunch& l = *scratch.as<PathLaunch>();
  for (int i = 0; i < 3; ++i) l.point[i] = p.offset[i];
  // A fourth component of 1 makes the point take the matrix's translation as well as its rotation.
  l.point[3] = *math::kOne;
  math::TransformVectorByMatrix(GuestPtrTo(&node.world_matrix[0]), GuestPtrTo(&l.point[0]), GuestPtrTo(&l.position[0]));
  ForwardDirection(node, l.direction);
  const uint8_t descriptor_flag = (GuestRecord<NodeDescriptor>(node.descriptor)->flags & kDescriptorFrameRelative) != 0u;
  const float zero = *math::kZero;
  if (SpawnNodeActor(kPathActorKind, kPathLaunchMode, node.kind, GuestPtrTo(&l.position[0]),
                     GuestPtrTo(&l.direction[0]), descriptor_flag, zero, zero) == 0u) {
    return;
  }
  // Reached only after a successful launch, so the flag, the launch record and the new timer value
  // change together.
  node.flags = node.flags | kNodePathLaunched;
  node.last_launch_kind = kPathActorKind;
  node.path_timer = *kNodeLoopGainB;
  node.last_launch_point = index;
}

void RunNodeFireTimer(Task7Node& node) {
  if (RunLaunchTimer(node.fire_timer)) return;
  const float zero = *math::kZero;
  LaunchActorFromModelPoint(node, kFireRequestedKind, kFireLaunchMode, zero, zero);
  // Rearmed whatever the launch did, unlike the path timer, so a launch that fails waits a full
  // interval.
  node.fire_timer = *kNodeCrossingMargin;
}

}  // namespace korvend::nodes
