#include "game/render/frame_composer.h"

#include "game/draw/draw_layer_render.h"
#include "game/flow/brightness_measurement.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/param_set_render_state.h"
#include "game/math/image_constants_math.h"
#include "game/play/view_size.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/sprites/sprite_batch_draw.h"
#include "game/views/view_matrices.h"
#include "game/views/view_table.h"

namespace korvend::render {
namespace {

constexpr uint32_t kClearColourDepthStencil = 0x4500;
constexpr size_t kKeptSteps = 256;
// The sprite batch passes in the order the scene step draws them.
constexpr uint32_t kSpriteBatchPassOrder[] = {0, 4, 2, 1, 3, 5, 6, 7};

FrameComposerCalls gCalls;

// The scene is drawn into render-target entry 0, which the effect pass
// shows; alpha writes stay off after the clear.
void ClearSceneTarget() {
  screen_effects::SetBaseRenderTarget(screen_effects::GetRenderTargetEntry(screen_effects::kSceneTarget));
  const flow::FrameColour& colour = *flow::gFrameClearColor;
  glClearColor(colour[0], colour[1], colour[2], colour[3]);
  glColorMask(1, 1, 1, 1);
  glClear(kClearColourDepthStencil);
  glColorMask(1, 1, 1, 0);
}

// Projection and modelview pushed (true) or popped, modelview left selected.
void SaveOrRestoreMatrices(bool save) {
  for (uint32_t mode : {kGlProjection, kGlModelview}) {
    glMatrixMode(mode);
    if (save) {
      glPushMatrix();
    } else {
      glPopMatrix();
    }
  }
}

void PutBack(uint32_t cap, uint32_t enabled) {
  if (enabled != 0) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
}

// The draw layers lay their items out in pixels of the view with y growing
// downwards: the orthographic projection a view of the pixel mode gives.
// The composer applies no view before them, so each layer pass brings its
// own and puts the caller's back. The flip turns the items' quads clockwise
// on screen, so the pass draws with culling off: the mesh batch leaves it on
// after every sprite mesh it draws, which would discard them all.
void DrawLayersInPixels(uint32_t pass) {
  const float zero = math::kZero->get();
  const uint32_t cull_was = glIsEnabled(kGlCullFace);
  glDisable(kGlCullFace);
  glMatrixMode(kGlProjection);
  glPushMatrix();
  glLoadIdentity();
  Ortho2D(zero, play::GetViewWidth(), play::GetViewHeight(), zero);
  glMatrixMode(kGlModelview);
  draw::RenderDrawLayers(pass);
  glMatrixMode(kGlProjection);
  glPopMatrix();
  glMatrixMode(kGlModelview);
  PutBack(kGlCullFace, cull_was);
}

// The effect pass in the 2D state of the layer passes: no lighting, fog,
// depth test or culling, blending on, under the pixel projection with an
// identity modelview (what the pixel-mode view gives: the pass places its
// items in pixels). Each switch is put back as it was, so the layer pass
// after it draws as it would without the effect pass.
constexpr uint32_t kTwoDimensionalOff[] = {kGlLighting, kGlFog, kGlDepthTest, kGlCullFace};

void DrawScreenEffects() {
  const float zero = math::kZero->get();
  SaveOrRestoreMatrices(true);
  glMatrixMode(kGlProjection);
  glLoadIdentity();
  Ortho2D(zero, play::GetViewWidth(), play::GetViewHeight(), zero);
  glMatrixMode(kGlModelview);
  glLoadIdentity();
  uint32_t was[std::size(kTwoDimensionalOff)];
  for (size_t i = 0; i < std::size(kTwoDimensionalOff); ++i) was[i] = glIsEnabled(kTwoDimensionalOff[i]);
  const uint32_t blend_was = glIsEnabled(kGlBlend);
  for (uint32_t cap : kTwoDimensionalOff) glDisable(cap);
  glEnable(kGlBlend);
  screen_effects::RunScreenEffectPass();
  PutBack(kGlBlend, blend_was);
  for (size_t i = std::size(kTwoDimensionalOff); i-- > 0;) PutBack(kTwoDimensionalOff[i], was[i]);
  SaveOrRestoreMatrices(false);
}

void DrawScene() {
  flow::ApplyParamSetRenderState();
  // Queued sprites project through the default view; the steps after it
  // find the projection and modelview as they were.
  SaveOrRestoreMatrices(true);
  views::ApplyViewMatrices(views::kDefaultViewId);
  for (uint32_t pass : kSpriteBatchPassOrder) sprites::DrawSpriteBatch(pass);
  SaveOrRestoreMatrices(false);
}

}  // namespace

void RunFrameComposer() {
  for (uint32_t step = 0; step < kComposerStepCount; ++step) RunComposerStep(step);
}

void RunComposerStep(uint32_t step) {
  if (gCalls.steps.size() == kKeptSteps) gCalls.steps.erase(gCalls.steps.begin());
  gCalls.steps.push_back(step);
  switch (step) {
    case 2:
      ClearSceneTarget();
      break;
    case 3:
      DrawLayersInPixels(1);
      break;
    case 4:
      DrawScene();
      break;
    case 6:
      screen_effects::SetBaseRenderTarget(0);
      flow::UpdateBrightnessMeasurement();
      break;
    case 7:
      DrawScreenEffects();
      break;
    case 8:
      DrawLayersInPixels(0);
      break;
    default:
      // Steps 0, 1, 5 and 9 compose captured images, none of which exist
      // yet.
      break;
  }
}

void ResetStageReferences() { gCalls.stage_reference_resets += 1; }

void ReleaseStageReference() { gCalls.stage_reference_releases += 1; }

const FrameComposerCalls& GetFrameComposerCalls() { return gCalls; }

void ClearFrameComposerCalls() { gCalls = FrameComposerCalls{}; }

}  // namespace korvend::render
