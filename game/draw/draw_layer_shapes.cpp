/*
 * Draws two untextured shapes in immediate mode, a filled bar and a rectangle outline. Each leaves
 * before touching any state when the item is transparent; otherwise BeginShape pushes the matrix
 * and the shape routine has to pop it. The colour and the disabled texturing are not put back.
 */
#include "game/draw/draw_layer_shapes.h"

#include "game/draw/image_constants_draw.h"
#include "game/draw/image_constants_quad.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_texture_state.h"

namespace korvend::draw {
namespace {

// Colour, then the item's position and rotation about Z, untextured.
void BeginShape(const DrawItem& item) {
  const float zero = math::kZero->get();
  render::glPushMatrix();
  flow::SetDrawColorPacked(item.colour);
  // Translating before rotating turns the shape about its own position: a bar at (100, 50) still
  // starts there after a quarter turn.
  render::glTranslatef(item.position[0], item.position[1], item.position[2]);
  render::glRotatef(item.rotation[2] * kRadiansToDegrees->get(), zero, zero, math::kOne->get());
  render::glDisable(render::kTextureTarget2D);
}

bool IsTransparent(const DrawItem& item) { return (uint32_t{item.colour} >> 24) == 0; }

}  // namespace

void DrawBarItem(GuestPtr<DrawItem> item_ptr) {
  const DrawItem& item = *item_ptr;
  if (IsTransparent(item)) return;
  const float zero = math::kZero->get();
  BeginShape(item);
  // Half the thickness lies on each side of the axis: length 200 and thickness 10 give corners
  // from (0, -5) to (200, 5).
  const float t = item.scale[1] * kHalf->get();
  const float length = item.scale[0];
  render::glBegin(render::kGlPolygon);
  render::glVertex3f(zero, -t, zero);
  render::glVertex3f(length, -t, zero);
  render::glVertex3f(length, t, zero);
  render::glVertex3f(zero, t, zero);
  render::glEnd();
  render::glPopMatrix();
}

void DrawFrameItem(GuestPtr<DrawItem> item_ptr) {
  const DrawItem& item = *item_ptr;
  if (IsTransparent(item)) return;
  const float zero = math::kZero->get();
  BeginShape(item);
  // The game's SetRenderStateFloat.
  render::glLineWidth(item.scale[0]);
  // The corners are offsets from the item's position, since the translation applies to them too.
  const float x0 = item.source[0], y0 = item.source[1], x1 = item.source[2], y1 = item.source[3];
  render::glBegin(render::kGlLineStrip);
  render::glVertex3f(x0, y0, zero);
  render::glVertex3f(x1, y0, zero);
  render::glVertex3f(x1, y1, zero);
  render::glVertex3f(x0, y1, zero);
  // A line strip does not close itself, so the first corner is repeated.
  render::glVertex3f(x0, y0, zero);
  render::glEnd();
  render::glPopMatrix();
}

}  // namespace korvend::draw
