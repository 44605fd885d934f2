/*
 * Draws one node that is in use and active, and otherwise does nothing. DrawNode sets or clears
 * the model instance's switch flag, pushes the entry's context and the node's world matrix,
 * renders the instance and pops both in reverse order. Only then does it queue a flying child's
 * trail, which loads a matrix of its own, and draw the scene objects unless a game mask hides
 * them. The matrix and context stacks are shared state, so each push here is matched by a pop.
 */
#include "game/nodes/node_drawing.h"

#include "game/effects/entry_quads.h"
#include "game/flow/game_state.h"
#include "game/flow/light_set_stack.h"
#include "game/flow/stage_light_tracks.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_records.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/scene_object.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kShown = kNodeInUse | kNodeActive;
constexpr uint32_t kInstanceSwitched = 0x8000;
constexpr int32_t kEntryTrackKey = 2;
constexpr int32_t kChildKind = 34;
constexpr int32_t kChildFlying = 3;
constexpr uint32_t kTrailLayer = 21;
constexpr uint32_t kSceneObjectsHidden = 3;

// The switch value: static storage nothing writes.
float gNodeManagerSwitch = 0.0f;

// The two trail quads of a flying child at its view-space position.
void QueueTrail(Task7Node& n) {
  // One guest block holds both operands: 64 bytes for the 16 floats of the view matrix, then 12
  // for the point.
  GuestStackScratch scratch(64 + 12);
  const GuestPtr<be_f32> view(scratch.address());
  const GuestPtr<be_f32> point(scratch.address() + 64u);
  for (int i = 0; i < 3; ++i) point[i] = *math::kZero;
  math::MatrixPushLoad(views::CopyViewMatrix(view));
  math::MatrixTransformPointAlt(point, GuestPtrTo(&n.position[0]));
  math::MatrixPop();
  const uint32_t factors = GuestPtrTo(&n.trail_factors[0]).address();
  // The two quads share the point and the factors; the first takes its sizes from index 0, the
  // second from index 2, each with its own spin.
  effects::QueueEffectVertexPair(*kNodeTrailBatchA, point.address(), factors, GuestPtrTo(&n.trail_sizes[0]).address(),
                                 0u, kTrailLayer, n.trail_spins[0]);
  effects::QueueEffectVertexPair(*kNodeTrailBatchB, point.address(), factors, GuestPtrTo(&n.trail_sizes[2]).address(),
                                 0u, kTrailLayer, n.trail_spins[1]);
}

void DrawSceneObjects(Task7Node& n) {
  scene::DrawSceneObject(GuestPtrTo(&n.scene_object_a));
  scene::DrawSceneObject(GuestPtrTo(&n.scene_object_b));
  if ((n.flags & kNodeLocked) == 0u) scene::DrawSceneObject(GuestPtrTo(&n.scene_object_c));
  scene::DrawSceneObject(GuestPtrTo(&n.scene_object_d));
  scene::DrawSceneObject(GuestPtrTo(&n.scene_object_e));
}

}  // namespace

uint32_t IsNodeManagerSwitchSet() { return gNodeManagerSwitch != *math::kZero ? 1u : 0u; }

void DrawNode(uint32_t node) {
  Task7Node& n = *GuestRecord<Task7Node>(node);
  if ((n.flags & kShown) != kShown) return;
  const GuestPtr<scene::ModelInstance> instance(n.model_instance);
  // Written both ways on each draw, so the instance doesn't keep the flag from an earlier one.
  if (IsNodeManagerSwitchSet() != 0u) {
    scene::SetModelInstanceFlags(instance, kInstanceSwitched);
  } else {
    scene::ClearModelInstanceFlags(instance, kInstanceSwitched);
  }
  const NodeManagerWork* work = LiveNodeManagerWork();
  // Without a live work area the origin counts as 0. With position z -30 and origin z 10 the track
  // gets 20.
  const float origin_z = work != nullptr ? static_cast<float>(work->frame_origin[2]) : 0.0f;
  flow::ApplyStageEntryTrack(n.entry_id, kEntryTrackKey, std::fabs(n.position[2] + origin_z));
  flow::ContextStackPushSet(static_cast<uint32_t>(n.entry_id.get()));
  math::MatrixPushLoadUnchecked(GuestPtrTo(&n.world_matrix[0]));
  scene::RenderModelInstanceByType(instance, n.detail_level);
  math::MatrixPop();
  flow::ContextStackPop();
  if (n.kind == kChildKind && n.child_state == kChildFlying) QueueTrail(n);
  if (flow::TestGameMaskWord(kSceneObjectsHidden) == 0u) DrawSceneObjects(n);
}

}  // namespace korvend::nodes
