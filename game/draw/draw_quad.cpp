/*
 * Turns a draw item and its chain into one immediate-mode GL quad. RenderDrawItemGeometry computes
 * four world corners from the first item, fills a layer record for each textured item it visits,
 * then sets colour and blend and picks the single-texture or the multitexture path. The first item
 * alone shapes the quad; later ones add textures and coordinates. Corners must be ready before the
 * layers, because a projected layer carries them back through its own inverted matrix. Corners and
 * layer records share one scratch block for the length of the call.
 */
#include "game/draw/draw_quad.h"

#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_draw.h"
#include "game/draw/image_constants_quad.h"
#include "game/draw/texture_table.h"
#include "game/flow/frame_draw_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/fma_clones.h"
#include "game/math/matrix_inverse.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_objects.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <utility>

namespace korvend::draw {
namespace {

constexpr uint32_t kCornerFloats = 12;
constexpr uint32_t kMatrixBytes = 64;

// Where an anchor puts the origin, as a part of the width and the height.
enum class AnchorPart { kNone, kHalf, kAll };
struct Anchor {
  uint32_t flag;
  AnchorPart x;
  AnchorPart y;
};
// In the order the anchors are tested: the first flag set wins.
constexpr Anchor kAnchors[] = {
    {kDrawAnchorTopLeft, AnchorPart::kNone, AnchorPart::kNone},
    {kDrawAnchorCentre, AnchorPart::kHalf, AnchorPart::kHalf},
    {kDrawAnchorTopRight, AnchorPart::kAll, AnchorPart::kNone},
    {kDrawAnchorBottomLeft, AnchorPart::kNone, AnchorPart::kAll},
    {kDrawAnchorBottomRight, AnchorPart::kAll, AnchorPart::kAll},
    {kDrawAnchorMiddleLeft, AnchorPart::kNone, AnchorPart::kHalf},
    {kDrawAnchorMiddleRight, AnchorPart::kAll, AnchorPart::kHalf},
    {kDrawAnchorBottomCentre, AnchorPart::kHalf, AnchorPart::kAll},
    {kDrawAnchorTopCentre, AnchorPart::kHalf, AnchorPart::kNone},
};

float AnchorLength(AnchorPart part, float length) {
  switch (part) {
    case AnchorPart::kHalf:
      return kHalf->get() * length;
    case AnchorPart::kAll:
      return length;
    case AnchorPart::kNone:
      break;
  }
  // kNone leaves the switch and yields zero, so that axis keeps its origin at the left or top
  // edge.
  return math::kZero->get();
}

// The pivot when no anchor flag is set.
void AnchorOffset(const DrawItem& item, float w, float h, float* ax, float* ay) {
  const uint32_t flags = item.flags;
  // Table order settles items with several flags: with both kDrawAnchorCentre and
  // kDrawAnchorTopRight set, the centre row is met first and wins. An anchor replaces only
  // pivot[0] and pivot[1]; BuildItemMatrix still reads pivot[2].
  for (const Anchor& anchor : kAnchors) {
    if ((flags & anchor.flag) != 0) {
      *ax = AnchorLength(anchor.x, w);
      *ay = AnchorLength(anchor.y, h);
      return;
    }
  }
  *ax = item.pivot[0];
  *ay = item.pivot[1];
}

float ShearOffset(float angle, float length) {
  // Tiny angles give zero without taking the tangent, so an unslanted quad keeps its exact
  // corners.
  if (std::fabs(angle) < kShearEpsilon->get()) return math::kZero->get();
  return kHalf->get() * length * static_cast<float>(crt::tan(angle));
}

// Row r of m applied to (x, y, z, 1), summed left to right.
template <typename F>
float RowDot(const F* m, int r, float x, float y, float z) {
  return m[r * 4] * x + m[r * 4 + 1] * y + m[r * 4 + 2] * z + m[r * 4 + 3];
}

// The matrix builders' steps on a host copy: the same steps and roundings
// as ApplyTranslationXYZ and ApplyRotationX/Y/Z, without a guest frame, in
// one routine built with and without the fused instructions.
KORVEND_FMA_CLONES void BuildItemMatrix(const DrawItem& item, float* m, float sx, float sy, float ax, float ay) {
  // An item with its own matrix bypasses position, rotation, scale, anchor and pivot. Its source
  // size and shear still shape the corners the matrix is applied to.
  if ((item.flags & kDrawUseMatrix) != 0) {
    for (int i = 0; i < 16; ++i) m[i] = item.matrix[i];
    return;
  }
  // Indices 0, 5, 10 and 15 are the diagonal, which makes this the identity.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  math::matrix_steps::Translate(m, item.position[0], item.position[1], item.position[2]);
  const math::SinCosValues x = math::SinCosOfAngle(item.rotation[0]);
  math::matrix_steps::RotateX(m, x.sin, x.cos);
  const math::SinCosValues y = math::SinCosOfAngle(item.rotation[1]);
  math::matrix_steps::RotateY(m, y.sin, y.cos);
  const math::SinCosValues z = math::SinCosOfAngle(item.rotation[2]);
  math::matrix_steps::RotateZ(m, z.sin, z.cos);
  const float scale[3] = {sx, sy, item.scale[2]};
  // Scaling columns 0 to 2 multiplies on the right, so scale acts on a point before the rotations
  // and the position do. Column 3, the translation, must stay untouched or the position would be
  // scaled too.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) m[r * 4 + c] = m[r * 4 + c] * scale[c];
  }
  // The anchor is measured in the quad's unscaled units, so this step has to follow the scale.
  math::matrix_steps::Translate(m, -ax, -ay, -item.pivot[2]);
}

// The texture coordinates of a projected layer: each corner of the main
// quad taken into the layer item's own space.
void ProjectLayer(GuestPtr<DrawItem> item, DrawQuadLayer& layer, GuestPtr<be_f32> corners, float us, float ut,
                  float texture_height) {
  GuestStackScratch scratch(kCornerFloats * 4 + kMatrixBytes);
  GuestPtr<be_f32> layer_corners{scratch.address()};
  GuestPtr<be_f32> matrix{scratch.address() + kCornerFloats * 4};
  // On failure the plain coordinates FillLayer has already written stay in place. The layer's own
  // corners are a by-product here; only its matrix is used.
  if (ComputeDrawItemQuad(item, layer_corners, matrix) != 1) return;
  math::InvertMatrix4x4(matrix);
  const be_f32* m = matrix.get();
  const float x0 = item->source[0];
  const float y0 = item->source[1];
  for (int k = 0; k < 4; ++k) {
    const float x = corners[k * 3], y = corners[k * 3 + 1], z = corners[k * 3 + 2];
    const float lx = RowDot(m, 0, x, y, z);
    const float ly = RowDot(m, 1, x, y, z);
    // Local space starts at the source rectangle's corner, so x0 and y0 turn lx and ly into texel
    // positions. With a texture 64 high, y0 = 0, ly = 16 and ut = 1/64, t is (64 - 16) / 64 =
    // 0.75. Results are not clamped, and the mirror flags have no effect because the source is
    // read unswapped.
    layer.coords[k * 2] = (lx + x0) * us;
    layer.coords[k * 2 + 1] = (texture_height - (ly + y0)) * ut;
  }
}

void FillLayer(GuestPtr<DrawItem> item, uint32_t texture, uint32_t index, DrawQuadLayer& layer,
               GuestPtr<be_f32> corners) {
  const PackTexture& pack = *GuestRecord<PackTexture>(texture);
  layer.texture = texture;
  layer.mode = item->blend_mode;
  const float texture_width = static_cast<float>(int16_t{pack.width});
  const float texture_height = static_cast<float>(int16_t{pack.height});
  float x0 = item->source[0], y0 = item->source[1], x1 = item->source[2], y1 = item->source[3];
  // Swapping the ends mirrors the image while still covering the same texels.
  if ((item->flags & kDrawMirrorX) != 0) std::swap(x0, x1);
  if ((item->flags & kDrawMirrorY) != 0) std::swap(y0, y1);
  float us = 1.0f / texture_width;
  float ut = 1.0f / texture_height;
  if ((item->flags & kDrawTexelCoordinates) != 0) us = ut = math::kOne->get();
  // Source rows count down from the top while t counts up, hence the subtraction. For rows 0 to 16
  // of a texture 64 high, top is 1 and bottom is 0.75.
  const float top = (texture_height - y0) * ut;
  const float bottom = (texture_height - y1) * ut;
  const float coords[8] = {x0 * us, top, x1 * us, top, x1 * us, bottom, x0 * us, bottom};
  for (int i = 0; i < 8; ++i) layer.coords[i] = coords[i];
  // index counts the layers already written, so the first textured item keeps its rectangle
  // coordinates even in projected mode.
  if (index >= 1 && layer.mode == kLayerModeProjected) ProjectLayer(item, layer, corners, us, ut, texture_height);
}

const BlendModeFactors& BlendFactors(uint32_t mode) {
  // The mode comes straight from the item, so it is checked before it indexes the table.
  if (mode < kBlendModeCount) return (*BlendModeTable)[mode];
  VELA_LOG("draw", spdlog::level::warn, "blend mode {} is outside 0..{}: drawn with mode 0", mode,
           kBlendModeCount - 1);
  return (*BlendModeTable)[0];
}

GuestPtr<DrawQuadLayer> LayerAt(GuestPtr<DrawQuadLayer> layers, uint32_t index) {
  // Gives a guest pointer, which CoordsAddress needs, rather than a host reference. Records are 40
  // bytes, so index 2 lies 80 bytes in.
  return GuestPtr<DrawQuadLayer>(layers.address() + index * static_cast<uint32_t>(sizeof(DrawQuadLayer)));
}

// The guest address of a corner's (s, t), as the coordinate calls take it.
uint32_t CoordsAddress(GuestPtr<DrawQuadLayer> layer, int corner) {
  return GuestPtrTo(&layer->coords[corner * 2]).address();
}

void DrawOneLayer(GuestPtr<DrawQuadLayer> layer, GuestPtr<be_f32> corners) {
  const PackTexture& pack = *GuestRecord<PackTexture>(layer->texture);
  const uint32_t target = pack.target;
  render::glActiveTexture(render::kGlTexture0);
  render::glEnable(target);
  render::glBindTexture(target, pack.name);
  render::glBegin(render::kGlQuads);
  for (int k = 0; k < 4; ++k) {
    // The coordinate must be set before its vertex, since glVertex3f takes the current one with
    // it. The layer's mode is not looked at on this path.
    render::glTexCoord2fv(CoordsAddress(layer, k));
    render::glVertex3f(corners[k * 3], corners[k * 3 + 1], corners[k * 3 + 2]);
  }
  render::glEnd();
  render::glDisable(target);
  render::glBindTexture(target, 0);
}

void DrawLayers(GuestPtr<DrawQuadLayer> layers, uint32_t count, GuestPtr<be_f32> corners) {
  // Every unit is set up before glBegin, because GL does not allow texture binds or enables
  // between glBegin and glEnd.
  for (uint32_t i = 0; i < count; ++i) {
    const PackTexture& pack = *GuestRecord<PackTexture>(layers[i].texture);
    render::glActiveTexture(render::kGlTexture0 + i);
    render::glEnable(pack.target);
    render::glBindTexture(pack.target, pack.name);
    if (layers[i].mode == kLayerModeCombine) {
      render::glTexEnvf(render::kGlTextureEnv, render::kGlTextureEnvMode, kLayerEnvMode->get());
    }
  }
  render::glBegin(render::kGlQuads);
  for (int k = 0; k < 4; ++k) {
    // All units get their coordinate for corner k before the one vertex that uses them.
    for (uint32_t i = 0; i < count; ++i) {
      render::glMultiTexCoord2fv(render::kGlTexture0 + i, CoordsAddress(LayerAt(layers, i), k));
    }
    render::glVertex3f(corners[k * 3], corners[k * 3 + 1], corners[k * 3 + 2]);
  }
  render::glEnd();
  // Undoes the setup unit by unit. The environment mode belongs to the active unit, so each
  // combined unit has to be selected again before its default is restored.
  for (uint32_t i = 0; i < count; ++i) {
    const PackTexture& pack = *GuestRecord<PackTexture>(layers[i].texture);
    render::glActiveTexture(render::kGlTexture0 + i);
    render::glDisable(pack.target);
    if (layers[i].mode == kLayerModeCombine) {
      render::glBindTexture(pack.target, pack.name);
      render::glTexEnvf(render::kGlTextureEnv, render::kGlTextureEnvMode, kDefaultEnvMode->get());
    }
    render::glBindTexture(pack.target, 0);
  }
  // Leaves unit 0 active, the one DrawOneLayer also works on.
  render::glActiveTexture(render::kGlTexture0);
}

}  // namespace

uint32_t DrawItemTexture(const DrawItem& item) {
  const uint32_t texture = item.texture;
  // A texture set on the item wins over its image id; the result can still be 0, which callers
  // treat as nothing to draw.
  return texture != 0 ? texture : GetImageTexture(item.image_id);
}

int32_t ComputeDrawItemQuad(GuestPtr<DrawItem> item_ptr, GuestPtr<be_f32> corners, GuestPtr<be_f32> matrix_out) {
  const DrawItem& item = *item_ptr;
  const uint32_t texture = DrawItemTexture(item);
  if (texture == 0) return 0;
  const PackTexture& pack = *GuestRecord<PackTexture>(texture);
  const float zero = math::kZero->get();
  const float x0 = item.source[0], y0 = item.source[1];
  float x1 = item.source[2], y1 = item.source[3];
  // An axis whose two ends are both zero stands for the whole texture, and each axis is tested
  // alone. A source of (0, 0, 0, 32) on a 128 by 64 texture gives w = 128 and h = 32.
  if (x0 == zero && x1 == zero) x1 = static_cast<float>(int16_t{pack.width});
  if (y0 == zero && y1 == zero) y1 = static_cast<float>(int16_t{pack.height});
  const float w = x1 - x0;
  const float h = y1 - y0;

  float ax = 0, ay = 0;
  AnchorOffset(item, w, h, &ax, &ay);
  // With the flag set, scale holds the wanted size: 320 over a source 64 wide gives a factor of 5.
  // Without it, scale is the factor itself.
  const float sx = (item.flags & kDrawWidthInTexels) != 0 ? item.scale[0] / w : float{item.scale[0]};
  const float sy = (item.flags & kDrawHeightInTexels) != 0 ? item.scale[1] / h : float{item.scale[1]};
  const float sa = ShearOffset(item.shear[0], h);
  const float sb = ShearOffset(item.shear[1], w);
  // Opposite edges move by equal and opposite amounts, so the quad's centre stays put. With w =
  // 100, h = 50, sa = 5 and sb = 0 the corners are (5, 0), (105, 0), (95, 50) and (-5, 50).
  const float local[kCornerFloats] = {sa, -sb, zero, w + sa, sb, zero, w - sa, h + sb, zero, -sa, h - sb, zero};

  float m[16];
  BuildItemMatrix(item, m, sx, sy, ax, ay);
  for (int k = 0; k < 4; ++k) {
    const float x = local[k * 3], y = local[k * 3 + 1], z = local[k * 3 + 2];
    for (int r = 0; r < 3; ++r) corners[k * 3 + r] = RowDot(m, r, x, y, z);
  }
  if (matrix_out) {
    for (int i = 0; i < 16; ++i) matrix_out[i] = m[i];
  }
  return 1;
}

uint32_t BuildDrawItemLayers(GuestPtr<DrawItem> item, GuestPtr<DrawQuadLayer> layers, GuestPtr<be_f32> corners) {
  uint32_t count = 0;
  GuestPtr<DrawItem> current = item;
  // Skipped items count as visits too: in a chain of five whose second has no texture, three
  // records are written and the fifth item is never reached. The limit also keeps count within the
  // caller's kMaxQuadLayers records and ends a chain that loops.
  for (uint32_t visited = 0; current && visited < kMaxQuadLayers; ++visited, current = current->next) {
    const uint32_t texture = DrawItemTexture(*current);
    if (texture == 0) continue;
    FillLayer(current, texture, count, layers[count], corners);
    ++count;
  }
  return count;
}

void RenderDrawItemGeometry(GuestPtr<DrawItem> item) {
  const uint32_t colour = item->colour;
  if ((colour >> 24) == 0) return;
  // 48 bytes of corners, then four records of 40 bytes, 208 in all.
  GuestStackScratch frame(kCornerFloats * 4 + kMaxQuadLayers * sizeof(DrawQuadLayer));
  GuestPtr<be_f32> corners{frame.address()};
  GuestPtr<DrawQuadLayer> layers{frame.address() + kCornerFloats * 4};
  if (ComputeDrawItemQuad(item, corners, GuestPtr<be_f32>()) == 0) return;
  const uint32_t count = BuildDrawItemLayers(item, layers, corners);
  if (count == 0) return;

  flow::SetDrawColorPacked(colour);
  const uint32_t mode = item->blend_mode;
  const BlendModeFactors& blend = BlendFactors(mode);
  render::glBlendFuncSeparate(blend.factors[0], blend.factors[1], blend.factors[2], blend.factors[3]);
  render::glPushMatrix();
  if (count == 1) {
    DrawOneLayer(layers, corners);
  } else {
    DrawLayers(layers, count, corners);
  }
  render::glPopMatrix();
  // Tests the item's mode, not the row used, so an out-of-range mode drawn with row 0 also
  // restores the blend.
  if (mode != 0) {
    render::glBlendFuncSeparate(render::kGlSrcAlpha, render::kGlOneMinusSrcAlpha, render::kGlSrcAlpha,
                                render::kGlOneMinusSrcAlpha);
  }
}

}  // namespace korvend::draw
