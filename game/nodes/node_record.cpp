/*
 * Sets up, copies and tears down node records in place. Setup and destruction treat the five scene
 * handles differently: setup overwrites them without releasing anything, so it belongs on a record
 * that owns no scene objects yet, while destruction releases the ones that are set.
 */
#include "game/nodes/node_record.h"

#include "game/math/image_constants_math.h"
#include "game/models/sprite_anim.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::nodes {
namespace {

void Fill(be_f32* values, size_t count, float value) {
  for (size_t i = 0; i < count; ++i) values[i] = value;
}

template <size_t N>
void Fill(be_f32 (&values)[N], float value) {
  Fill(values, N, value);
}

// Clearing the bytes is enough, as a float of all zero bits is 0.0 in either byte order.
template <size_t N>
void Zero(be_f32 (&values)[N]) {
  std::memset(static_cast<void*>(values), 0, sizeof(values));
}

void Release(scene::SceneObjectHandle& handle) {
  if (handle.address() != 0u) scene::DestroySceneObject(scene::SceneHandlePtr(GuestPtrTo(&handle).address()));
}

}  // namespace

void InitTask7Node(Task7Node& n) {
  const float base = math::kZero->get();
  // Each entry must have exactly three elements, since the array sizes are lost in this list and
  // the length is passed by hand.
  for (be_f32* v : {n.position, n.secondary_vector, n.rotation, n.spawn_position, n.screen_position, n.placement,
                    n.bounds_offset, n.velocity, n.world_position, n.anchor_vector, n.position_offset,
                    n.damped_vector, n.hit_point, n.anchor_point, n.motion_block.target_offset,
                    n.motion_block.offset, n.motion_block.base_rotation, n.motion_block.lean_offset}) {
    Fill(v, 3, base);
  }
  // The fields from partPitch through pairOffset.
  for (be_f32* f : {&n.part_pitch, &n.part_yaw, &n.work_value_c, &n.part_pitch_offset, &n.part_yaw_offset}) *f = base;
  Fill(n.pair_offset, base);
  Fill(n.trail_sizes, base);
  Zero(n.world_matrix);
  Zero(n.local_matrix);
  Zero(n.release_matrix_a);
  Zero(n.release_matrix_b);
  models::ResetSpriteAnim(GuestPtrTo(&n.sprite_anim).address());
  for (scene::SceneObjectHandle* h :
       {&n.scene_object_a, &n.scene_object_b, &n.scene_object_c, &n.scene_object_d, &n.scene_object_e}) {
    *h = scene::SceneObjectHandle(0u);
  }
}

// A raw copy of all 912 bytes, padding included. The two must be different records, because memcpy
// does not allow overlap.
void CopyTask7Node(Task7Node& to, const Task7Node& from) {
  std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(Task7Node));
}

void DestroyTask7Node(Task7Node& n) {
  Release(n.scene_object_e);
  Release(n.scene_object_d);
  Release(n.scene_object_c);
  Release(n.scene_object_b);
  Release(n.scene_object_a);
}

}  // namespace korvend::nodes
