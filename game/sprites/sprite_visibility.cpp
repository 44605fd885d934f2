#include "game/sprites/sprite_visibility.h"

#include "game/flow/frame_draw_state.h"
#include "game/views/view_sphere_test.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/image_constants_sprite_requests.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::sprites {
namespace {

// Rows 0..2 of a 4 x 4 matrix applied to (p, 1); element (r, c) lies at
// r * row + c * column.
void TransformPoint(const be_f32* m, int row, int column, const float p[3], float out[3]) {
  for (int r = 0; r < 3; ++r) {
    const be_f32* e = m + r * row;
    out[r] = e[0] * p[0] + e[column] * p[1] + e[2 * column] * p[2] + e[3 * column];
  }
}

// Of the column-major modelview: rows 0..2 of its row-major transpose.
float ScaledRadius(const be_f32* m, float radius) {
  float scale = kSpriteRadiusScaleK1->get() / std::sqrt(kSpriteRadiusScaleK2->get());
  float length_squared = 0.0f;
  for (int r = 0; r < 3; ++r) {
    float s = (m[r] + m[4 + r] + m[8 + r]) * scale;
    length_squared += s * s;
  }
  return std::sqrt(length_squared) * radius;
}

}  // namespace

uint32_t SpriteVisibilityTest(GuestPtr<const be_f32> placement, GuestPtr<be_f32> out) {
  // The transposed modelview, read where the GL keeps it.
  const be_f32* m = render::ModelviewMatrix();
  const be_f32* view = GuestRecord<be_f32>(flow::GetTransformBlock(0));

  const be_f32* p = placement.get();
  const float point[3] = {p[0], p[1], p[2]};
  float model[3];
  TransformPoint(m, 1, 4, point, model);
  float radius = ScaledRadius(m, p[3]);
  float eye[3];
  TransformPoint(view, 4, 1, model, eye);

  SpriteDrawParams& params = gSpriteQueueState->params;
  if (out) {
    be_f32* o = out.get();
    o[0] = eye[0];
    o[1] = eye[1];
    o[2] = params.near_depth != 0 ? eye[2] - radius : eye[2];
  }
  params.near_depth = 0;

  GuestStackScratch scratch(3 * 4);
  GuestPtr<be_f32> centre(scratch.address());
  for (int i = 0; i < 3; ++i) centre.get()[i] = eye[i];
  return views::IsSphereInViewScaled(GuestPtr<const be_f32>(centre.address()), radius);
}

}  // namespace korvend::sprites
