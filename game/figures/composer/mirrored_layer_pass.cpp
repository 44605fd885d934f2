/*
 * Draws the mirrored sprite batches into their own render target, or does nothing when the current
 * parameter set doesn't ask for it. The target is cleared first, then the view, texture and clamp
 * are set up around two batch draws. Everything set for the draws is undone at the end, so the
 * front face, matrices and base target have to be handled in pairs.
 */
#include "game/figures/composer/mirrored_layer_pass.h"

#include "game/figures/composer/composer_batches.h"
#include "game/figures/composer/composer_state.h"
#include "game/figures/image_constants_brmv.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/param_set_render_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/score/sdcl_task.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/shader_options.h"
#include "game/screen_effects/render_targets.h"
#include "game/views/view_matrices.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kMirrorPass = 1;
constexpr uint32_t kClearColourDepthStencil = 0x4500;

bool MirrorRequested() {
  const GuestPtr<object_pool::ParamSetBody> body = object_pool::GetCurrentParamSet(GuestPtr<be_u32>(0u));
  // With no current parameter set the address is 0, and the test stops before reading the body.
  return body.address() != 0u && body->scene_to_render_target != 0;
}

void ClearMirrorTarget() {
  screen_effects::SetBaseRenderTarget(screen_effects::GetRenderTargetEntry(kMirrorTarget));
  // The colour mask also governs glClear, so alpha must be writable here for the clear alpha to
  // reach the target; the draws after it leave alpha alone.
  render::glColorMask(1, 1, 1, 1);
  const flow::FrameColour& colour = *flow::gFrameClearColor;
  render::glClearColor(colour[0], colour[1], colour[2], kMirrorPassClearAlpha->get());
  render::glClear(kClearColourDepthStencil);
  render::glColorMask(1, 1, 1, 0);
}

}  // namespace

void RenderMirroredLayerPass() {
  if (!MirrorRequested()) return;
  ClearMirrorTarget();
  // Mirroring reverses the winding of triangles, so front faces are clockwise until the end of the
  // pass.
  render::glFrontFace(render::kGlCw);
  flow::ApplyParamSetRenderState();
  // The mirror's view, like the sprite layer pass's, is pushed and popped,
  // so the passes after it find the projection and modelview as they were.
  SaveOrRestoreMatrices(true);
  views::ApplyViewMatrices(kMirrorViewId);
  score::BindSdclTexture();
  EnableDepthClamp();
  DrawComposerBatch(kMirrorPass, 1);
  DisableDepthClamp();
  // Batch 1 is clamped regardless; batch 3 only when the scene layer asks for it.
  if (SceneLayerClampsBatches()) EnableDepthClamp();
  DrawComposerBatch(kMirrorPass, 3);
  if (SceneLayerClampsBatches()) DisableDepthClamp();
  render::ResetShaderPrograms();
  score::UnbindSdclTexture();
  SaveOrRestoreMatrices(false);
  render::glFrontFace(render::kGlCcw);
  screen_effects::SetBaseRenderTarget(0);
}

}  // namespace korvend::figures
