/*
 * Updates a marker node by posing its mount, stretching a capsule from there along the posed
 * direction and storing in the player's mark flag whether the player overlaps it. The sprite
 * animation runs first, so it goes on through every early return.
 */
#include "game/nodes/node_marker_beam.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/overlap_tests.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_model_pose.h"
#include "game/nodes/node_update.h"
#include "game/nodes/node_part_launchers.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::nodes {
namespace {

constexpr int32_t kUnposedMarkerKind = 19;
constexpr uint32_t kBeamSuspended = 0x3;

struct BeamScratch {
  be_f32 point[3];
  be_f32 direction[3];
  math::Capsule beam;
};

}  // namespace

void UpdateMarkerNode(Task7Node& node) {
  GuestStackScratch scratch(sizeof(BeamScratch));
  BeamScratch& s = *scratch.as<BeamScratch>();
  const float zero = *math::kZero;
  // PoseNodeModel writes its outputs only when it returns 1, so these zeros are what the beam is
  // built from otherwise.
  for (int i = 0; i < 3; ++i) s.point[i] = s.direction[i] = zero;
  AdvanceNodeSpriteAnim(node);
  if (StampTriggerRange(node, *kNodeTriggerRangeB)) return;
  if (node.kind != kUnposedMarkerKind) {
    NodeManagerWork* work = LiveNodeManagerWork();
    // A target of 0 makes the pose skip its aiming step and keep the part angles.
    const uint32_t target = (node.flags & kNodeAimsAtReference) != 0u && work != nullptr
                                ? GuestPtrTo(&work->reference_point[0]).address()
                                : 0u;
    PoseNodeModel(node, kPosePathMode, target, GuestPtrTo(&s.point[0]).address(),
                  GuestPtrTo(&s.direction[0]).address());
  }
  if (flow::TestGameMaskWord(kBeamSuspended) != 0u) return;
  // The result below is stored whether it is a hit or a miss, so without this return a later miss
  // would overwrite a flag already set.
  if (player::PlayerGetMarkFlag() != 0u) return;
  const float length = *kNodeBeamLength;
  for (int i = 0; i < 3; ++i) {
    s.beam.first[i] = s.point[i] + s.direction[i] * length;
    s.beam.second[i] = s.point[i];
  }
  s.beam.radius = *kNodeCrossingMargin;
  player::PlayerSetMarkFlag(player::PlayerOverlapsSegment(GuestPtrTo(&s.beam)));
}

}  // namespace korvend::nodes
