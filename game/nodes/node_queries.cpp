/*
 * Lets other code read, aim at and time nodes knowing just their id. Each query looks the node up
 * afresh, so no node pointer is kept between calls. The plain getters share one copy helper, while
 * the two animation calls go through a stricter filter and then drive the node's embedded sprite
 * animation by its guest address. Those two change the node: one stores the animation's time, the
 * other leaves the animation and age where the search stopped.
 */
#include "game/nodes/node_queries.h"

#include "game/math/image_constants_math.h"
#include "game/models/sprite_anim.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lookup.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_access.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr int32_t kEndTag = -1;

void CopyPosition(const Task7Node& n, GuestPtr<be_f32> out) {
  if (!out) return;
  for (int i = 0; i < 3; ++i) out[i] = n.position[i];
}

// Record `index` of the node's lock points, or null when the index is -1 or
// at or past the end tag.
const NodeLockPoint* LockRecord(const Task7Node& n) {
  // The walk tests the tags up to and including the index, because the array carries no length.
  // With tags 5, 7, -1, index 1 gives the second record and index 2 gives null.
  const int32_t index = n.point_index;
  if (n.points == 0u || index < 0) return nullptr;
  const NodeLockPoint* records = GuestRecord<NodeLockPoint>(n.points);
  for (int32_t i = 0; i <= index; ++i) {
    if (records[i].tag == kEndTag) return nullptr;
  }
  return &records[index];
}

// A node in use with flag 0x01000000, by id.
Task7Node* AnimatedNode(int32_t id) {
  if (id < 0) return nullptr;
  Task7Node* n = FindTask7NodeById(id);
  // Both bits must be set; comparing with the full mask refuses a node that has just one of them.
  if (n == nullptr || (n->flags & (kNodeInUse | kNodeVectorRequired)) != (kNodeInUse | kNodeVectorRequired)) {
    return nullptr;
  }
  return n;
}

// The handle is the address of a field inside the node, so it is good only while the record stays
// where it is.
uint32_t Handle(Task7Node& n) { return GuestPtrTo(&n.sprite_anim).address(); }
int32_t AnimOf(const Task7Node& n) { return GuestRecord<NodeDescriptor>(n.descriptor)->sprite_anim; }

}  // namespace

int32_t GetTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::position, out);
}
int32_t GetTask7NodeAngles(int32_t node_id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(node_id, &Task7Node::rotation, out);
}

// The result tells locked from unlocked, not whether anything was written: a locked node answers 1
// even with a null out.
int32_t EvalTask7NodeVector(int32_t node_id, GuestPtr<be_f32> out) {
  const Task7Node* n = FindTask7NodeById(node_id);
  if (n == nullptr) return 0;
  if ((n->flags & kNodeLocked) == 0u) {
    CopyPosition(*n, out);
    return 0;
  }
  const NodeLockPoint* record = LockRecord(*n);
  if (record == nullptr) {
    CopyPosition(*n, out);
    return 1;
  }
  if (!out) return 1;
  const float lx = record->point[0], ly = record->point[1], lz = record->point[2];
  for (int r = 0; r < 3; ++r) {
    const be_f32* m = &n->world_matrix[4 * r];
    // Only the first three values of each matrix row are used and the position is added
    // separately. With an unturned matrix, point (1, 0, 2) and position (10, 5, 20) give (11, 5,
    // 22). Fused steps round once each, so plain sums could differ in the last bits.
    const float turned = std::fmaf(m[0], lx, std::fmaf(m[1], ly, m[2] * lz));
    out[r] = n->position[r] + turned;
  }
  return 1;
}

int32_t GetTask7NodeSecondaryPair(int32_t node_id, GuestPtr<be_f32> out_vector, GuestPtr<be_f32> out_relative) {
  const Task7Node* n = FindTask7NodeById(node_id);
  if (n == nullptr || (n->flags & kNodeVectorRequired) == 0u || (n->flags & kNodeNoVectorQuery) != 0u) return 0;
  if (out_vector) {
    for (int i = 0; i < 3; ++i) out_vector[i] = n->secondary_vector[i];
  }
  if (!out_relative) return 1;
  const bool frame_relative = (n->flags & kNodeFrameRelative) != 0u;
  for (int i = 0; i < 3; ++i) {
    // A secondary value of 50 with an anchor of 20 gives 30, or 50 when the node is
    // frame-relative.
    out_relative[i] = frame_relative ? float{n->secondary_vector[i]} : n->secondary_vector[i] - n->anchor_vector[i];
  }
  return 1;
}

int32_t GetTask7NodeSecondary(int32_t node_id, GuestPtr<be_f32> out) {
  return GetTask7NodeSecondaryPair(node_id, out, GuestPtr<be_f32>());
}

int32_t ComputeTask7NodeValue(int32_t node_id, float step) {
  Task7Node* n = AnimatedNode(node_id);
  if (n == nullptr) return 0;
  const uint32_t handle = Handle(*n);
  models::BindSpriteAnim(handle, AnimOf(*n));
  models::AdvanceSpriteAnim(handle, n->anim_rate * step);
  n->post_release_timer = models::GetSpriteAnimPosition(handle);
  return 1;
}

int32_t SeekTask7NodePath(int32_t node_id, float step) {
  const float z0 = *math::kZero, unit = *math::kOne;
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> a(scratch.address()), b(scratch.address() + 12u);
  for (int i = 0; i < 3; ++i) a[i] = b[i] = z0;
  Task7Node* n = AnimatedNode(node_id);
  if (n == nullptr) return 0;
  const NodeManagerWork* work = FindTask7();
  const float start = n->velocity[2], frame = work->frame_origin[2];
  if (!(start > frame)) return 1;
  // With start 100, frame 60 and step 10 the target is -30.
  const float target = (frame + step) - start;
  const uint32_t handle = Handle(*n);
  models::BindSpriteAnim(handle, AnimOf(*n));
  n->age = z0;
  models::AdvanceSpriteAnim(handle, z0);
  models::ApplySpriteAnimFrame(handle, a.address(), b.address());
  float depth = a[2];
  if (depth == target) return 1;
  // The side is fixed before the first step, so the loop ends when the depth reaches or crosses
  // the target, even if no step lands on it exactly.
  const bool below = depth < target;
  do {
    const float before = models::GetSpriteAnimPosition(handle);
    models::AdvanceSpriteAnim(handle, unit);
    models::ApplySpriteAnimFrame(handle, a.address(), b.address());
    depth = a[2] * n->path_scale;
    a[2] = depth;
    n->age = n->age + unit;
    // Tested ahead of the loop condition: a step that lands on the last frame answers 0 whatever
    // its depth.
    if (models::IsSpriteAnimAtLastFrame(handle) != 0u) return 0;
    // A step that leaves the time where it was would search for ever.
    if (models::GetSpriteAnimPosition(handle) == before) return 0;
  } while (below ? target > depth : depth > target);
  return 1;
}

float SetTask7NodeModelLevel(int32_t node_id, float level) {
  const Task7Node* n = FindTask7NodeById(node_id);
  if (n == nullptr) return *scene::kModelPivotStart;
  return scene::SetModelInstanceLevel(GuestPtr<scene::ModelInstance>(n->model_instance), level);
}

}  // namespace korvend::nodes
