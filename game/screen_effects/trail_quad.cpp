/*
 * Draws one quad that feeds six texture units at once to a pair of programs. DrawTrailQuad saves
 * the enables, binds the units and programs, loads one fragment parameter, draws the corners and
 * undoes the bindings. Target and projection are the caller's, so both must be set before the
 * call. The history entries are looked up by number here, not passed in, so their images must be
 * up to date by then.
 */
#include "game/screen_effects/trail_quad.h"

#include "game/draw/texture_table.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_pack.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

// Directly follows the source on unit 0 and the four history images on units 1 to 4.
constexpr uint32_t kPatternUnit = 5;
constexpr int kCornerCount = 4;

// Binding and unbinding both ask here, so they use the same texture target even without a pattern,
// when the render targets' own is used.
uint32_t PatternTarget(uint32_t pattern) {
  return pattern != 0 ? uint32_t{GuestRecord<draw::PackTexture>(pattern)->target} : kRenderTargetTextureTarget;
}

void BindUnits(const TrailQuad& quad) {
  const RenderTargetEntry& source = RenderTargetEntryAt(quad.source);
  glActiveTexture(kGlTexture0);
  // Only unit 0 is enabled for fixed-function texturing; units 1 to 5 are just bound, which is
  // enough for a fragment program to sample them.
  glEnable(source.bind_target);
  glBindTexture(source.bind_target, source.texture_name);
  for (uint32_t k = 0; k < kHistoryTargetCount; ++k) {
    // Layers follow the entry numbers, not the age of the images: unit 1 is entry 7, however
    // recently that was filled.
    const RenderTargetEntry& history = RenderTargetEntryAt(GetRenderTargetEntry(kFirstHistoryTarget + k));
    glActiveTexture(kGlTexture0 + 1 + k);
    glBindTexture(history.bind_target, history.texture_name);
  }
  glActiveTexture(kGlTexture0 + kPatternUnit);
  // Without a pattern, name 0 is bound, so nothing left on the unit by earlier drawing gets
  // sampled.
  const uint32_t name = quad.pattern != 0 ? uint32_t{GuestRecord<draw::PackTexture>(quad.pattern)->name} : 0u;
  glBindTexture(PatternTarget(quad.pattern), name);
}

void UnbindUnits(const TrailQuad& quad) {
  const RenderTargetEntry& source = RenderTargetEntryAt(quad.source);
  glActiveTexture(kGlTexture0);
  glDisable(source.bind_target);
  glBindTexture(source.bind_target, 0);
  for (uint32_t k = 0; k < kHistoryTargetCount; ++k) {
    glActiveTexture(kGlTexture0 + 1 + k);
    glBindTexture(RenderTargetEntryAt(GetRenderTargetEntry(kFirstHistoryTarget + k)).bind_target, 0);
  }
  glActiveTexture(kGlTexture0 + kPatternUnit);
  glBindTexture(PatternTarget(quad.pattern), 0);
  // Leaves unit 0 active, as later code that binds a texture without choosing a unit would need.
  glActiveTexture(kGlTexture0);
}

void BindProgram(uint32_t target, uint32_t program) {
  if (program == 0) return;
  glBindProgramARB(target, program);
  glEnable(target);
}

void DrawCorners(const TrailQuad& quad) {
  const float a = kOriginValue->get();
  const float b = kDefaultScale->get();
  struct Corner {
    float x, y;
    bool far_s, far_t;  // s at B, t at A
  };
  // Listed round the edge, as GL_QUADS requires; x goes with s and y with t.
  const Corner corners[kCornerCount] = {
      {a, a, false, false}, {quad.width, a, true, false}, {quad.width, quad.height, true, true}, {a, quad.height, false, true}};
  glBegin(kGlQuads);
  for (const Corner& corner : corners) {
    // The entries hold their top row at t = 0, the pattern (an uploaded
    // image) at t = 1; the quad lies in the caller's pixel space, y down.
    glMultiTexCoord2f(kGlTexture0, corner.far_s ? b : a, corner.far_t ? b : a);
    for (uint32_t k = 0; k < kHistoryTargetCount; ++k) {
      // Both ends move in by k insets. With coordinates from 0 to 1 and an inset of 0.02, layer 3
      // samples 0.06 to 0.94 and so appears slightly enlarged, while layer 0 samples the whole
      // image.
      const float f = static_cast<float>(k) * quad.inset;
      glMultiTexCoord2f(kGlTexture0 + 1 + k, corner.far_s ? b - f : f, corner.far_t ? b - f : f);
    }
    glMultiTexCoord2f(kGlTexture0 + kPatternUnit, corner.far_s ? b : a, corner.far_t ? a : b);
    glVertex3f(corner.x, corner.y, a);
  }
  glEnd();
}

}  // namespace

uint32_t TrailPatternTexture() {
  return ScreenEffectPackTexture(static_cast<uint32_t>(int32_t{gScreenEffectPack->selected_texture}));
}

void DrawTrailQuad(const TrailQuad& quad) {
  glPushAttrib(kGlEnableBit);
  BindUnits(quad);
  BindProgram(kGlVertexProgramArb, quad.vertex_program);
  BindProgram(kGlFragmentProgramArb, quad.fragment_program);
  // Loaded whether or not a fragment program was given, so params must be a valid guest address in
  // every call.
  glProgramEnvParameter4fvARB(kGlFragmentProgramArb, 1, GuestPtr<const be_f32>(quad.params));
  DrawCorners(quad);
  UnbindUnits(quad);
  // Both targets are reset even when no program was bound; the glPopAttrib below then brings back
  // the enables saved at the start.
  for (uint32_t target : {kGlVertexProgramArb, kGlFragmentProgramArb}) {
    glDisable(target);
    glBindProgramARB(target, 0);
  }
  glPopAttrib();
}

}  // namespace korvend::screen_effects
