/*
 * Builds a fan of randomly varied lines around a screen centre and draws such line lists. The two
 * update routines differ in where they take the area's size and at which parameter they start;
 * both hand over to BuildRadialLines, which fills the work area's vertex buffer and sets its line
 * count. Drawing is a separate step that takes any vertex address and segment count. The lines are
 * randomised anew on each build, so they change whenever an update runs.
 */
#include "game/screen_effects/radial_lines.h"

#include <bit>
#include <cmath>

#include "game/flow/frame_draw_state.h"
#include "game/math/random_numbers.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/render_targets.h"
#include "game/ui/display_metrics.h"
#include "platform/crt/math_functions.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

using namespace render;

// The colour bits equal those of the outer end, so along a line only the alpha changes and it
// fades in from nothing.
constexpr uint32_t kInnerColour = 0x00FFFFFF;  // white, transparent
constexpr uint32_t kGlEnableBit = 0x2000;
constexpr uint32_t kGlBlendSrc = 0x0BE1;
constexpr uint32_t kGlBlendDst = 0x0BE0;
constexpr uint32_t kGlSrcAlpha = 0x0302;
constexpr uint32_t kGlOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kGlTexture0 = 0x84C0;

// The outer end's alpha: the product's integer part, kept to 0..255 so that
// a bright line never wraps to a faint one.
uint32_t OuterAlpha(float brightness, float alpha_scale) {
  const float product = brightness * alpha_scale * kFxConstU->get();
  // Written as a negated comparison so that NaN also ends here; converting NaN or a negative value
  // to unsigned would be undefined.
  if (!(product > 0.0f)) return 0;
  // A brightness of 0.75 with scale 2 gives 382.5. Without this limit, shifting 382 into the top
  // byte would leave 126.
  if (product >= 255.0f) return 255;
  return static_cast<uint32_t>(product);
}

struct VertexDepth {
  float z;
  float w;
};

void StoreVertex(LineVertex& vertex, VertexDepth depth, float x, float y, uint32_t colour, float s, float t) {
  vertex.x = x;
  vertex.y = y;
  vertex.z = depth.z;
  vertex.w = depth.w;
  vertex.colour = colour;
  vertex.s = s;
  vertex.t = t;
}

ScreenEffectWork& WorkAt(uint32_t work) { return *GuestRecord<ScreenEffectWork>(work); }
const ScreenEffectEntry& EntryAt(uint32_t entry) { return *GuestRecord<ScreenEffectEntry>(entry); }
// The parameter words hold float bit patterns, so they are reinterpreted and not converted:
// 0x3F800000 must read as 1.0 and not as 1065353216.
float ParamFloat(const ScreenEffectEntry& entry, int index) {
  return std::bit_cast<float>(static_cast<uint32_t>(entry.params[index]));
}

// Projection over the base target, or the display without one.
void ProjectOverTarget() {
  float width;
  float height;
  if (const uint32_t base = GetBaseRenderTarget(); base != 0) {
    const RenderTargetEntry& target = *GuestRecord<RenderTargetEntry>(base);
    width = static_cast<float>(static_cast<uint32_t>(target.width));
    height = static_cast<float>(static_cast<uint32_t>(target.height));
  } else {
    width = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewWidth));
    height = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewHeight));
  }
  const float origin = kOriginValue->get();
  // Both matrix stacks are pushed and the modelview matrix is left current. The caller has to pop
  // modelview first, then switch to projection and pop that.
  glMatrixMode(kGlProjection);
  glPushMatrix();
  glLoadIdentity();
  Ortho2D(origin, width, origin, height);
  glMatrixMode(kGlModelview);
  glPushMatrix();
  glLoadIdentity();
}

}  // namespace

// Writes two vertices per line, inner end first, so the buffer needs room for 1024 vertices.
void BuildRadialLines(ScreenEffectWork& work, float width, float height, float offset_x, float offset_y,
                      float alpha_scale, float inner_base) {
  const float anchor = kDefaultAnchor->get();
  const float scale = kDefaultScale->get();
  const float spread = kFxConstL->get();
  const float inner_scale = kFxConstV->get();
  const double step = kFxLineAngleStep->get();
  const VertexDepth depth{kOriginValue->get(), scale};
  const float cx = width * anchor;
  const float cy = height * anchor;
  // Half the diagonal, so the outer ends reach the corners: 1280 x 720 gives about 734.
  const float radius = std::sqrt(cx * cx + cy * cy);
  float theta = kOriginValue->get();
  for (int32_t i = 0; i < kRadialLineCount; ++i) {
    const float sn = static_cast<float>(crt::sin(theta));
    const float cs = static_cast<float>(crt::cos(theta));
    // Each sum is formed in double and stored back as float; 512 steps make one full turn.
    theta = static_cast<float>(static_cast<double>(theta) + step);
    // Separate statements fix the order of the three draws, which function arguments would leave
    // unspecified.
    const float r1 = math::RandomUnitFloat();
    const float r2 = math::RandomUnitFloat();
    const float r3 = math::RandomUnitFloat();
    // With the current constants this is 0.75 to 1 times the radius; r1 = 0.5 gives 0.875. It goes
    // into the outer texture coordinates only, so the drawn end stays on the circle while the
    // image is sampled further in.
    const float rho = std::fma(-spread, r1, scale) * radius;
    // Inner radius in pixels: a base of 16 and r2 = 0.5 give 1.5 * 32 + 16 = 64.
    const float inner = std::fma(r2 + scale, inner_scale, inner_base);
    const float brightness = std::fma(r3, spread, anchor);
    LineVertex* segment = &work.line_vertices[2 * i];
    // The offset moves only the inner end. The outer ends stay on the circle around the area's
    // middle, so the lines point at the shifted centre without leaving the corners bare.
    const float inner_x = cx + std::fma(inner, cs, offset_x);
    const float inner_y = cy + std::fma(inner, sn, -offset_y);
    StoreVertex(segment[0], depth, inner_x, inner_y, kInnerColour, inner_x, inner_y);
    StoreVertex(segment[1], depth, std::fma(radius, cs, cx), std::fma(radius, sn, cy),
                (OuterAlpha(brightness, alpha_scale) << 24) | kInnerColour, std::fma(rho, cs, cx),
                std::fma(rho, sn, cy));
  }
  // Counts segments and not vertices, the same unit DrawLineVertices expects.
  work.line_count = kRadialLineCount;
}

void BuildRadialLinesInView(uint32_t work, uint32_t entry_address) {
  const ScreenEffectEntry& entry = EntryAt(entry_address);
  BuildRadialLines(WorkAt(work), score::GetViewWidth(), score::GetViewHeight(), ParamFloat(entry, 0),
                   ParamFloat(entry, 1), ParamFloat(entry, 2), ParamFloat(entry, 3));
}

void BuildRadialLinesInTarget(uint32_t work, uint32_t entry_address) {
  ScreenEffectWork& area = WorkAt(work);
  const ScreenEffectEntry& entry = EntryAt(entry_address);
  float width = 0.0f;
  float height = 0.0f;
  // Without a source the size stays 0 x 0: the lines are still built and counted, with their outer
  // ends all at the origin.
  if (const uint32_t source = area.source_target; source != 0) {
    const RenderTargetEntry& target = *GuestRecord<RenderTargetEntry>(source);
    width = static_cast<float>(static_cast<uint32_t>(target.width));
    height = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(target.height)));
  }
  BuildRadialLines(area, width, height, ParamFloat(entry, 1), ParamFloat(entry, 2), ParamFloat(entry, 3),
                   ParamFloat(entry, 4));
}

void DrawLineVertices(uint32_t texture, uint32_t vertices, int32_t count) {
  // Room for the two blend factors. The enable group pushed below covers switches such as blending
  // and depth test but not the blend function, which is therefore saved and restored by hand.
  GuestStackScratch saved(8);
  GuestPtr<be_i32> blend(saved.address());
  glPushAttrib(kGlEnableBit);
  glGetIntegerv(kGlBlendSrc, blend);
  glGetIntegerv(kGlBlendDst, GuestPtr<be_i32>(saved.address() + 4));
  glDisable(kGlLighting);
  glDisable(kGlDepthTest);
  glEnable(kGlBlend);
  glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
  const RenderTargetEntry* image = texture != 0 ? GuestRecord<RenderTargetEntry>(texture) : nullptr;
  if (image != nullptr) {
    glActiveTexture(kGlTexture0);
    glEnable(image->texture_target);
    glBindTexture(image->texture_target, image->texture_name);
  }
  ProjectOverTarget();
  glBegin(kGlLines);
  const float origin = kOriginValue->get();
  const LineVertex* vertex = GuestRecord<LineVertex>(vertices);
  // A count of zero or less draws nothing, yet the state is still set up and restored.
  for (int32_t i = 0; i < 2 * count; ++i, ++vertex) {
    // Colour and texture coordinate must be set before the position, since glVertex3f emits the
    // vertex with the values current at that moment.
    flow::SetDrawColorPacked(vertex->colour);
    if (image != nullptr) glTexCoord2f(vertex->s, vertex->t);
    glVertex3f(vertex->x, vertex->y, origin);
  }
  glEnd();
  glPopMatrix();
  glMatrixMode(kGlProjection);
  glPopMatrix();
  glMatrixMode(kGlModelview);
  if (image != nullptr) {
    // Switched off by hand because the attribute stack does not restore texturing enables. Unit 0
    // is left with no texture bound.
    glDisable(image->texture_target);
    glBindTexture(image->texture_target, 0);
  }
  const be_i32* factors = GuestRecord<be_i32>(saved.address());
  glBlendFunc(static_cast<uint32_t>(static_cast<int32_t>(factors[0])),
              static_cast<uint32_t>(static_cast<int32_t>(factors[1])));
  glPopAttrib();
}

}  // namespace korvend::screen_effects
