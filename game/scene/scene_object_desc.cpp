/*
 * Fills a description record with neutral defaults: no model, node or labels, no rotation, unit
 * scale, rate and alpha, and the shared default draw layer.
 */
#include "game/scene/scene_object_desc.h"

#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

void InitSceneObjectDesc(uint32_t desc) {
  if (desc == 0) return;
  SceneObjectDesc& record = *GuestRecord<SceneObjectDesc>(desc);
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  record.flags = 0;
  record.model_id = 0;
  record.position[0] = zero;
  record.position[1] = zero;
  for (be_f32& angle : record.rotation) angle = zero;
  for (be_f32& scale : record.scale) scale = one;
  record.rate = one;
  record.alpha = one;
  record.node = 0;
  record.start_label = 0;
  record.end_label = 0;
  record.layer = draw::kDefaultLayer->get();
}

void InitSceneObjectDescFull(uint32_t desc) {
  if (desc == 0) return;
  SceneObjectDesc& record = *GuestRecord<SceneObjectDesc>(desc);
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  // Runs through position, rotation, pivot and scale as twelve adjacent floats (+8 up to +56), so
  // it relies on their order in the record.
  for (be_f32* field = record.position; field != record.scale + 3; ++field) *field = zero;
  record.flags = 0;
  record.model_id = 0;
  record.node = 0;
  record.start_label = 0;
  record.end_label = 0;
  // Must follow the loop above, which zeroed the scale; an object whose three scales are all near
  // zero is not drawn.
  for (be_f32& scale : record.scale) scale = one;
  record.rate = one;
  record.alpha = one;
  record.layer = draw::kDefaultLayer->get();
}

}  // namespace korvend::scene
