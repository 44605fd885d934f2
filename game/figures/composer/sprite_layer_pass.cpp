/*
 * Draws the scene's sprite batches through the default view while the mirror texture, shadow
 * receivers and projected texture are bound. Bindings and matrices are set up before the first
 * batch and released after the last one. The mirrored layer pass must run earlier in the frame for
 * its new image to be sampled here.
 */
#include "game/figures/composer/sprite_layer_pass.h"

#include "game/figures/composer/composer_batches.h"
#include "game/figures/composer/composer_state.h"
#include "game/figures/image_constants_brmv.h"
#include "game/flow/param_set_render_state.h"
#include "game/score/sdcl_task.h"
#include "game/score/shadow_receivers.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/shader_options.h"
#include "game/screen_effects/render_targets.h"
#include "game/views/view_matrices.h"
#include "game/views/view_table.h"
#include "generated/default/guest_pointer.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kSpriteLayerPass = 4;
constexpr uint32_t kLayerTextureUnit = render::kGlTexture0 + 6;
// Batch 1 is always clamped; these only while the scene layer asks for it.
constexpr uint32_t kSceneBatches[] = {0, 4, 2};

// Render target 11's texture on unit 6, clamped to its edge and filtered
// with the title's filter.
void BindMirrorTexture(const screen_effects::RenderTargetEntry& t) {
  const uint32_t target = t.texture_target;
  // Binding and texture parameters act on the active unit, so unit 6 is selected first.
  render::glActiveTexture(kLayerTextureUnit);
  render::glBindTexture(target, t.texture_name);
  render::glTexParameteri(target, render::kGlTextureWrapS, render::kGlClampToEdge);
  render::glTexParameteri(target, render::kGlTextureWrapT, render::kGlClampToEdge);
  // One value is used for both magnification and minification, so it has to be a filter valid for
  // both.
  const float filter = kSpriteLayerFilter->get();
  render::glTexParameterf(target, render::kGlTextureMagFilter, filter);
  render::glTexParameterf(target, render::kGlTextureMinFilter, filter);
  // Unit 0 is made active again so that later texture calls don't change the mirror's binding on
  // unit 6.
  render::glActiveTexture(render::kGlTexture0);
}

void UnbindMirrorTexture(const screen_effects::RenderTargetEntry& t) {
  render::glActiveTexture(kLayerTextureUnit);
  // Name 0 removes the binding only; the texture itself stays with the render target entry.
  render::glBindTexture(t.texture_target, 0);
  render::glActiveTexture(render::kGlTexture0);
}

}  // namespace

void DrawSpriteLayerPass() {
  // Set explicitly, so this pass doesn't depend on the winding an earlier pass left.
  render::glFrontFace(render::kGlCcw);
  flow::ApplyParamSetRenderState();
  screen_effects::ClearRenderTargetFlag();
  // Queued sprites project through the stage view; the passes after it
  // find the projection and modelview as they were.
  SaveOrRestoreMatrices(true);
  views::ApplyViewMatrices(views::kDefaultViewId);
  // A reference to the table entry, not a copy: the unbind at the end reads its texture target
  // again.
  const auto& mirror =
      *GuestRecord<screen_effects::RenderTargetEntry>(screen_effects::GetRenderTargetEntry(kMirrorTarget));
  BindMirrorTexture(mirror);
  score::BindShadowReceivers();
  score::BindSdclTexture();
  EnableDepthClamp();
  DrawComposerBatch(kSpriteLayerPass, 1);
  DisableDepthClamp();
  // Batch 1 has just switched the clamp off, so without the scene layer's request batches 0, 4 and
  // 2 are drawn unclamped.
  if (SceneLayerClampsBatches()) EnableDepthClamp();
  for (uint32_t batch : kSceneBatches) DrawComposerBatch(kSpriteLayerPass, batch);
  if (SceneLayerClampsBatches()) DisableDepthClamp();
  render::ResetShaderPrograms();
  score::UnbindSdclTexture();
  score::UnbindShadowReceivers();
  // Released before the mirror target is next drawn into, so it isn't still bound for sampling on
  // unit 6.
  UnbindMirrorTexture(mirror);
  SaveOrRestoreMatrices(false);
}

}  // namespace korvend::figures
