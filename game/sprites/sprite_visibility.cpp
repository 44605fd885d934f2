#include "game/sprites/sprite_visibility.h"

#include "game/flow/frame_draw_state.h"
#include "game/views/view_sphere_test.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/sprites/image_constants_sprite_requests.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::sprites {
namespace {

// Rows 0..2 of a row-major 4 x 4 matrix applied to (p, 1).
void TransformPoint(const be_f32* m, const float p[3], float out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = m[r * 4 + 0] * p[0] + m[r * 4 + 1] * p[1] + m[r * 4 + 2] * p[2] + m[r * 4 + 3];
  }
}

float ScaledRadius(const be_f32* m, float radius) {
  float scale = kSpriteRadiusScaleK1->get() / std::sqrt(kSpriteRadiusScaleK2->get());
  float length_squared = 0.0f;
  for (int r = 0; r < 3; ++r) {
    float s = (m[r * 4 + 0] + m[r * 4 + 1] + m[r * 4 + 2]) * scale;
    length_squared += s * s;
  }
  return std::sqrt(length_squared) * radius;
}

}  // namespace

uint32_t SpriteVisibilityTest(GuestPtr<const be_f32> placement, GuestPtr<be_f32> out) {
  GuestStackScratch scratch(16 * 4 + 3 * 4);
  GuestPtr<be_f32> model_view(scratch.address());
  render::glGetFloatv(render::kGlTransposeModelviewMatrix, model_view);
  const be_f32* m = model_view.get();
  const be_f32* view = GuestRecord<be_f32>(flow::GetTransformBlock(0));

  const be_f32* p = placement.get();
  const float point[3] = {p[0], p[1], p[2]};
  float model[3];
  TransformPoint(m, point, model);
  float radius = ScaledRadius(m, p[3]);
  float eye[3];
  TransformPoint(view, model, eye);

  SpriteDrawParams& params = gSpriteQueueState->params;
  if (out) {
    be_f32* o = out.get();
    o[0] = eye[0];
    o[1] = eye[1];
    o[2] = params.near_depth != 0 ? eye[2] - radius : eye[2];
  }
  params.near_depth = 0;

  GuestPtr<be_f32> centre(scratch.address() + 64);
  for (int i = 0; i < 3; ++i) centre.get()[i] = eye[i];
  return views::IsSphereInViewScaled(GuestPtr<const be_f32>(centre.address()), radius);
}

}  // namespace korvend::sprites
