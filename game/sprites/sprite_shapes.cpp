/*
 * Draws one shape record in immediate mode, in a single flat material. DrawSpriteShape takes the
 * whole record: it puts the GL state in order, saves the front material in guest stack memory,
 * sets one made from the record's colour, branches on the kind and then puts material and lighting
 * back. The rectangle and grid routines can also be called directly; they take the address of
 * their integer parameters, not of a record, and leave material and lighting to the caller. After
 * DrawSpriteShape texture unit 0 stays active with its texture target disabled.
 */
#include "game/sprites/sprite_shapes.h"

#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_sphere.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/shader_options.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/sprites/sprite_gl_names.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/record_layout.h"

#include <cstddef>

namespace korvend::sprites {
namespace {

struct ShapePoint {
  be_f32 x, y, z;
};

// The shape record: kind, colour (A, R, G, B from the top byte), lit byte,
// then the kind's parameters from +12.
struct SpriteShape {
  be_i32 kind;
  be_u32 colour;
  // Zero turns lighting off for the draw; non-zero keeps the caller's lighting and does not switch
  // it on.
  uint8_t lit;
  uint8_t pad_9[3];
  be_f32 radius;  // kinds 2 and 6; the first point of kinds 5 and 8 starts here
  be_i32 sphere_counts[2];  // kind 2, +16
  uint8_t no_sphere;        // kind 2, +24
  uint8_t pad_25[11];
  // Follows the line's second point, which ends at +36. In a kind 8 record the same bytes begin
  // the third point.
  uint8_t line_lit;  // kind 5, +36
  uint8_t pad_37[31];
};
KORVEND_RECORD_SIZE(SpriteShape, 68);
KORVEND_FIELD_AT(SpriteShape, kind, 0);
KORVEND_FIELD_AT(SpriteShape, colour, 4);
KORVEND_FIELD_AT(SpriteShape, lit, 8);
KORVEND_FIELD_AT(SpriteShape, sphere_counts, 16);
KORVEND_FIELD_AT(SpriteShape, no_sphere, 24);
KORVEND_FIELD_AT(SpriteShape, line_lit, 36);

// Points of kinds 5 and 8 at +12, +24, +36, +48; the quad's normal at +60.
constexpr uint32_t kShapeParameters = 12;
// Three 4-byte floats, the size of ShapePoint.
constexpr uint32_t kShapePointStride = 12;
constexpr uint32_t kShapeQuadNormal = 60;

// The five front-material values, as glGetMaterialfv gives them.
struct SavedMaterial {
  // Four floats are kept for each value, though shininess uses only its first.
  be_f32 diffuse[4], ambient[4], specular[4], emission[4], shininess[4];
};

void Vertex(const ShapePoint& p) { render::glVertex3f(p.x, p.y, p.z); }
// Point k starts at 12 + 12k, so k = 1 is at +24. The index is not checked: lines use 0 and 1,
// quads 0 to 3.
const ShapePoint& PointAt(uint32_t shape, uint32_t k) {
  return *GuestRecord<ShapePoint>(shape + kShapeParameters + k * kShapePointStride);
}

// `saved` is a guest address with room for a SavedMaterial, since the GL routines here take guest
// pointers.
void SaveMaterial(uint32_t saved) {
  render::glGetMaterialfv(gl::kFront, gl::kDiffuse, GuestPtr<be_f32>(saved + offsetof(SavedMaterial, diffuse)));
  render::glGetMaterialfv(gl::kFront, gl::kAmbient, GuestPtr<be_f32>(saved + offsetof(SavedMaterial, ambient)));
  render::glGetMaterialfv(gl::kFront, gl::kSpecular, GuestPtr<be_f32>(saved + offsetof(SavedMaterial, specular)));
  render::glGetMaterialfv(gl::kFront, gl::kEmission, GuestPtr<be_f32>(saved + offsetof(SavedMaterial, emission)));
  render::glGetMaterialfv(gl::kFront, gl::kShininess, GuestPtr<be_f32>(saved + offsetof(SavedMaterial, shininess)));
}

void RestoreMaterial(uint32_t saved) {
  render::glMaterialfv(gl::kFront, gl::kDiffuse, GuestPtr<const be_f32>(saved + offsetof(SavedMaterial, diffuse)));
  render::glMaterialfv(gl::kFront, gl::kAmbient, GuestPtr<const be_f32>(saved + offsetof(SavedMaterial, ambient)));
  render::glMaterialfv(gl::kFront, gl::kSpecular, GuestPtr<const be_f32>(saved + offsetof(SavedMaterial, specular)));
  render::glMaterialfv(gl::kFront, gl::kEmission, GuestPtr<const be_f32>(saved + offsetof(SavedMaterial, emission)));
  // Shininess is a single number in GL, so it goes back through the scalar call.
  render::glMaterialf(gl::kFront, gl::kShininess, GuestRecord<SavedMaterial>(saved)->shininess[0]);
}

// Diffuse and ambient from the shape's colour, black specular and emission.
void SetShapeMaterial(uint32_t colour, uint32_t scratch) {
  // The scratch block must hold 32 bytes: the colour in values 0 to 3, then black with an alpha of
  // one in values 4 to 7.
  be_f32* values = GuestRecord<be_f32>(scratch);
  float scale = *kSpriteColourScale;
  float zero = *math::kZero;
  // GL wants R, G, B, A while the word holds A in its top byte. For 0x80FF0040 the values before
  // scaling are 255, 0, 64 and 128.
  values[0] = static_cast<float>((colour >> 16) & 0xFF) * scale;
  values[1] = static_cast<float>((colour >> 8) & 0xFF) * scale;
  values[2] = static_cast<float>(colour & 0xFF) * scale;
  values[3] = static_cast<float>(colour >> 24) * scale;
  values[4] = zero;
  values[5] = zero;
  values[6] = zero;
  values[7] = *math::kOne;
  render::glMaterialfv(gl::kFront, gl::kDiffuse, GuestPtr<const be_f32>(scratch));
  render::glMaterialfv(gl::kFront, gl::kAmbient, GuestPtr<const be_f32>(scratch));
  // The offset is in bytes: 16 is values[4], the start of the black colour.
  render::glMaterialfv(gl::kFront, gl::kSpecular, GuestPtr<const be_f32>(scratch + 16));
  render::glMaterialfv(gl::kFront, gl::kEmission, GuestPtr<const be_f32>(scratch + 16));
  render::glMaterialf(gl::kFront, gl::kShininess, zero);
}

void DrawLine(uint32_t shape) {
  const SpriteShape& record = *GuestRecord<SpriteShape>(shape);
  // Lighting is queried again because DrawSpriteShape may already have disabled it. In that case
  // `unlit` is false here, and switching lighting back on is left to DrawSpriteShape.
  bool unlit = record.line_lit == 0 && render::glIsEnabled(gl::kLighting) != 0;
  if (unlit) render::glDisable(gl::kLighting);
  render::glBegin(gl::kLines);
  Vertex(PointAt(shape, 0));
  Vertex(PointAt(shape, 1));
  render::glEnd();
  if (unlit) render::glEnable(gl::kLighting);
}

// Each arm runs from -r to r through the origin, so it is 2r long.
void DrawAxisCross(float r) {
  float zero = *math::kZero;
  render::glBegin(gl::kLines);
  render::glVertex3f(-r, zero, zero);
  render::glVertex3f(r, zero, zero);
  render::glVertex3f(zero, -r, zero);
  render::glVertex3f(zero, r, zero);
  render::glVertex3f(zero, zero, -r);
  render::glVertex3f(zero, zero, r);
  render::glEnd();
}

// The corners are sent in record order, so they must go round the outline; GL joins them in that
// order.
void DrawQuad(uint32_t shape) {
  const ShapePoint& normal = *GuestRecord<ShapePoint>(shape + kShapeQuadNormal);
  render::glBegin(gl::kQuads);
  for (uint32_t k = 0; k < 4; ++k) {
    render::glNormal3f(normal.x, normal.y, normal.z);
    Vertex(PointAt(shape, k));
  }
  render::glEnd();
}

// Kinds 1 and 3 get the address of their parameters at +12, because their routines count offsets
// from there. The kind is signed, and negative values also draw nothing.
void DrawByKind(uint32_t shape) {
  const SpriteShape& record = *GuestRecord<SpriteShape>(shape);
  switch (int32_t{record.kind}) {
    case 1:
      DrawSpriteShapeGrid(shape + kShapeParameters);
      break;
    case 2:
      if (record.no_sphere == 0) render::DrawSphere(record.sphere_counts[0], record.sphere_counts[1], record.radius);
      break;
    case 3:
      DrawSpriteShapeRect(shape + kShapeParameters);
      break;
    case 5:
      DrawLine(shape);
      break;
    case 6:
      DrawAxisCross(record.radius);
      break;
    case 8:
      DrawQuad(shape);
      break;
    default:  // 0, 4, 7, 9 and above draw nothing
      break;
  }
}

// Sends two vertices in the plane y = 0, so it must be called between glBegin(kLines) and glEnd.
void GridLine(float x0, float z0, float x1, float z1) {
  float y = *math::kZero;
  render::glVertex3f(x0, y, z0);
  render::glVertex3f(x1, y, z1);
}

}  // namespace

void DrawSpriteShape(uint32_t shape) {
  bool lit = render::glIsEnabled(gl::kLighting) != 0;
  render::ResetShaderPrograms();
  render::glActiveTexture(gl::kTexture0);
  render::glDisable(gl::kTextureTarget);
  // True only when lighting was on at entry, so the enable at the end never turns on lighting that
  // the caller had off.
  bool unlit = GuestRecord<SpriteShape>(shape)->lit == 0 && lit;
  if (unlit) render::glDisable(gl::kLighting);
  GuestStackScratch saved(sizeof(SavedMaterial));
  GuestStackScratch colours(32);
  // The save has to come before SetShapeMaterial, which overwrites all five values.
  SaveMaterial(saved.address());
  SetShapeMaterial(GuestRecord<SpriteShape>(shape)->colour, colours.address());
  DrawByKind(shape);
  RestoreMaterial(saved.address());
  if (unlit) render::glEnable(gl::kLighting);
}

void DrawSpriteShapeRect(uint32_t rect) {
  const be_i32* sizes = GuestRecord<be_i32>(rect);
  float s = *math::kCentringFactor;
  float k0 = *math::kZero;
  float k1 = *math::kOne;
  // The scaled sizes are the distances from the origin to the edges, so the rectangle is centred
  // on it.
  float x = s * static_cast<float>(int32_t{sizes[0]});
  float z = s * static_cast<float>(int32_t{sizes[1]});
  // With positive sizes this order is counter-clockwise seen from +y, which agrees with the upward
  // normal sent below.
  const float corners[4][2] = {{-x, -z}, {-x, z}, {x, z}, {x, -z}};
  render::glBegin(gl::kQuads);
  for (const auto& corner : corners) {
    render::glNormal3f(k0, k1, k0);
    render::glVertex3f(corner[0], k0, corner[1]);
  }
  render::glEnd();
}

void DrawSpriteShapeGrid(uint32_t grid) {
  const be_i32* words = GuestRecord<be_i32>(grid);
  int32_t w = words[0], d = words[1];
  // Halving drops the remainder, so an odd count loses one division: 5 gives hx = 2 and four
  // cells.
  int32_t hx = int32_t{words[2]} / 2;
  int32_t hz = int32_t{words[3]} / 2;
  float s = *math::kCentringFactor;
  float k0 = *math::kZero;
  float t = *kSpriteGridTwo;
  // The width is spread over 2 * hx cells. With `t` as 2, a width of 10 and a count of 5, the step
  // is 10 / 4 = 2.5. A count of 0 or 1 makes the divisor zero, but the step is then unused: the
  // loop runs only for i = 0, which equals hx and is skipped.
  float step_x = static_cast<float>(w) / (static_cast<float>(hx) * t);
  float step_z = static_cast<float>(d) / (static_cast<float>(hz) * t);
  float x = static_cast<float>(w) * s;
  float z = static_cast<float>(d) * s;
  render::glLineWidth(*kSpriteGridLineWidth);
  render::glBegin(gl::kLines);
  for (int32_t i = 0; i <= 2 * hx; ++i) {
    // The middle line is left out because the second batch draws it at another width.
    if (i != hx) GridLine(static_cast<float>(i) * step_x - x, -z, static_cast<float>(i) * step_x - x, z);
  }
  for (int32_t j = 0; j <= 2 * hz; ++j) {
    if (j != hz) GridLine(-x, static_cast<float>(j) * step_z - z, x, static_cast<float>(j) * step_z - z);
  }
  render::glEnd();
  // GL does not accept a width change between glBegin and glEnd, so the two centre lines need a
  // batch of their own.
  render::glLineWidth(t);
  render::glBegin(gl::kLines);
  GridLine(k0, -z, k0, z);
  GridLine(-x, k0, x, k0);
  render::glEnd();
  // The width ends at one, whatever it was before the call.
  render::glLineWidth(*math::kOne);
}

}  // namespace korvend::sprites
