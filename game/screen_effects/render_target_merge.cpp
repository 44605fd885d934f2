/*
 * Draws one textured quad that combines a layer with the scene in the frame buffer bound at the
 * time. The quad is sized and built in guest memory, state is pushed, four textures and two
 * programs are bound, and both matrices are replaced; after the draw these steps are undone.
 * Textures come from the table entries and programs from the slots that the build fills, so the
 * build has to run first.
 */
#include "game/screen_effects/render_target_merge.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/ui/display_metrics.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlQuads = 7;
constexpr int32_t kCornerCount = 4;

struct Quad {
  be_f32 positions[kCornerCount][3];
  be_f32 coords[kCornerCount][2];
};

// Texture v runs against y: the corners at y = o take v = one, and those at y = height take v = o.
// Both arrays must keep the same corner order, since index i pairs a position with its coordinate.
void FillQuad(Quad& quad, float width, float height) {
  const float o = kOriginValue->get(), one = kDefaultScale->get();
  const float positions[kCornerCount][2] = {{o, o}, {o, height}, {width, height}, {width, o}};
  const float coords[kCornerCount][2] = {{o, one}, {o, o}, {one, o}, {one, one}};
  for (int i = 0; i < kCornerCount; ++i) {
    quad.positions[i][0] = positions[i][0];
    quad.positions[i][1] = positions[i][1];
    quad.positions[i][2] = o;
    quad.coords[i][0] = coords[i][0];
    quad.coords[i][1] = coords[i][1];
  }
}

void BindUnit(uint32_t unit, uint32_t bind_target, uint32_t texture, bool linear) {
  // Enable, bind and parameter calls act on the active unit, so the unit is selected first.
  glActiveTexture(kGlTexture0 + unit);
  glEnable(bind_target);
  glBindTexture(bind_target, texture);
  if (!linear) return;
  glTexParameteri(bind_target, kGlTextureMinFilter, static_cast<int32_t>(kGlLinear));
  glTexParameteri(bind_target, kGlTextureMagFilter, static_cast<int32_t>(kGlLinear));
}

void BindProgramSlot(uint32_t program_target, uint32_t slot) {
  const uint32_t program = (*gRenderTargetPrograms)[slot];
  if (program == 0u) return;
  glBindProgramARB(program_target, program);
  glEnable(program_target);
}

}  // namespace

void CompositeRenderTargetEntry(uint32_t layer_address) {
  if (layer_address == 0u) return;
  float width, height;
  // The size follows the base target even while another target is pushed over it; the display
  // metrics serve when there is no base.
  if (const uint32_t base = GetBaseRenderTarget(); base != 0u) {
    width = static_cast<float>(int32_t{RenderTargetEntryAt(base).render_target.width});
    height = static_cast<float>(int32_t{RenderTargetEntryAt(base).render_target.height});
  } else {
    width = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewWidth));
    height = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewHeight));
  }
  // The vertex pointers below take guest addresses, so the quad sits on the guest stack, and
  // scratch must live until the draw call has read it.
  GuestStackScratch scratch(sizeof(Quad));
  Quad& quad = *scratch.as<Quad>();
  FillQuad(quad, width, height);

  glPushAttrib(kGlEnableBit | kGlColorBufferBit);
  glDisable(kGlCullFace);
  glDisable(kGlAlphaTest);
  glDisable(kGlBlend);
  const RenderTargetEntry& layer = RenderTargetEntryAt(layer_address);
  const RenderTargetEntry& scene = gRenderTargets->entries[kSceneTarget];
  const RenderTargetEntry& scene_depth = gRenderTargets->entries[kSceneDepthTarget];
  // Kept in an array so that the teardown disables and unbinds the same target each unit was
  // given.
  const uint32_t units[4] = {layer.bind_target, layer.bind_target, scene.bind_target, scene_depth.bind_target};
  BindUnit(0, units[0], layer.texture_name, true);
  BindUnit(1, units[1], layer.render_target.depth_texture, true);
  BindUnit(2, units[2], scene.texture_name, false);
  BindUnit(3, units[3], scene_depth.texture_name, false);
  BindProgramSlot(kGlVertexProgramArb, kBuiltinVertexSlot);
  BindProgramSlot(kGlFragmentProgramArb, kBuiltinFragmentSlot);

  glMatrixMode(kGlProjection);
  glPushMatrix();
  glLoadIdentity();
  Ortho2D(kOriginValue->get(), width, kOriginValue->get(), height);
  glMatrixMode(kGlModelview);
  glPushMatrix();
  glLoadIdentity();

  glClientActiveTexture(kGlTexture0);
  glEnableClientState(kGlVertexArray);
  glEnableClientState(kGlTextureCoordArray);
  glVertexPointer(3, kGlFloat, 0, GuestPtrTo(&quad.positions[0][0]).address());
  glTexCoordPointer(2, kGlFloat, 0, GuestPtrTo(&quad.coords[0][0]).address());
  FlushPendingGpuState();
  glDrawArrays(kGlQuads, 0, kCornerCount);
  glDisableClientState(kGlVertexArray);
  glDisableClientState(kGlTextureCoordArray);

  // Modelview is still the current mode here, so its pop comes first; selecting projection earlier
  // would pop the wrong stack. The mode is left on modelview.
  glPopMatrix();
  glMatrixMode(kGlProjection);
  glPopMatrix();
  glMatrixMode(kGlModelview);
  for (uint32_t program_target : {kGlVertexProgramArb, kGlFragmentProgramArb}) {
    glDisable(program_target);
    glBindProgramARB(program_target, 0);
  }
  // Counting down leaves unit 0 active for the code that follows.
  for (uint32_t unit = 4; unit-- > 0;) {
    glActiveTexture(kGlTexture0 + unit);
    glDisable(units[unit]);
    glBindTexture(units[unit], 0);
  }
  glPopAttrib();
}

}  // namespace korvend::screen_effects
