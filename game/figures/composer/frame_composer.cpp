#include "game/figures/composer/frame_composer.h"

#include "game/core/system_state.h"
#include "game/draw/draw_layer_render.h"
#include "game/figures/composer/composer_batches.h"
#include "game/figures/composer/composer_state.h"
#include "game/figures/composer/mirrored_layer_pass.h"
#include "game/figures/composer/sprite_layer_pass.h"
#include "game/figures/draw_pass_switches.h"
#include "game/flow/brightness_measurement.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/param_set_render_state.h"
#include "game/math/image_constants_math.h"
#include "game/score/shadow_slot_capture.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/shader_options.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_task.h"

namespace korvend::figures {

GuestGlobal<ComposerPassTimes> gComposerPassTimes{"ComposerPassTimes"};

namespace {

constexpr uint32_t kShadowSlotPass = 0;
constexpr uint32_t kFirstShadowSlotBatch = 5;
constexpr uint32_t kClearColourDepthStencil = 0x4500;

// Each ready shadow slot's batch, in the parameter set's render state.
void DrawShadowSlots() {
  score::PrepareShadowSlots();
  for (uint32_t slot = 0; slot < score::kShadowSlotCount; ++slot) {
    if (score::BeginShadowSlotPass(slot) == 0u) continue;
    flow::ApplyParamSetRenderState();
    DrawComposerBatch(kShadowSlotPass, slot + kFirstShadowSlotBatch);
    render::ResetShaderPrograms();
    score::EndShadowSlotPass(slot);
  }
}

// The scene is drawn into render-target entry 0, which the effect pass
// shows; alpha writes stay off after the clear.
void ClearSceneTarget() {
  screen_effects::SetBaseRenderTarget(screen_effects::GetRenderTargetEntry(screen_effects::kSceneTarget));
  const flow::FrameColour& colour = *flow::gFrameClearColor;
  render::glClearColor(colour[0], colour[1], colour[2], colour[3]);
  render::glColorMask(1, 1, 1, 1);
  render::glClear(kClearColourDepthStencil);
  render::glColorMask(1, 1, 1, 0);
}

void PutBack(uint32_t cap, uint32_t enabled) {
  if (enabled != 0) {
    render::glEnable(cap);
  } else {
    render::glDisable(cap);
  }
}

// The 2D state of the layer and effect passes: no lighting, fog, depth test
// or culling, blending on. Each switch is put back as it was afterwards
// (turning them all on would leave the depth test and culling to the passes
// after it and hide the front end over a running stage).
constexpr uint32_t kTwoDimensionalOff[] = {render::kGlLighting, render::kGlFog, render::kGlDepthTest,
                                           render::kGlCullFace};

template <typename Draw>
void InTwoDimensionalState(Draw draw) {
  uint32_t was[std::size(kTwoDimensionalOff)];
  for (size_t i = 0; i < std::size(kTwoDimensionalOff); ++i) was[i] = render::glIsEnabled(kTwoDimensionalOff[i]);
  const uint32_t blend_was = render::glIsEnabled(render::kGlBlend);
  for (uint32_t cap : kTwoDimensionalOff) render::glDisable(cap);
  render::glEnable(render::kGlBlend);
  draw();
  PutBack(render::kGlBlend, blend_was);
  for (size_t i = std::size(kTwoDimensionalOff); i-- > 0;) PutBack(kTwoDimensionalOff[i], was[i]);
}

// The draw layers lay their items out in pixels of the view with y growing
// downwards: the orthographic projection a view of the pixel mode gives.
// Each layer pass brings its own and puts the caller's back. Without the 2D
// state a layer item would hide the scene's models behind it and every
// later item at its depth.
void DrawLayersInPixels(uint32_t layer_pass) {
  const float zero = math::kZero->get();
  render::glMatrixMode(render::kGlProjection);
  render::glPushMatrix();
  render::glLoadIdentity();
  render::Ortho2D(zero, score::GetViewWidth(), score::GetViewHeight(), zero);
  render::glMatrixMode(render::kGlModelview);
  InTwoDimensionalState([layer_pass] { draw::RenderDrawLayers(layer_pass); });
  render::glMatrixMode(render::kGlProjection);
  render::glPopMatrix();
  render::glMatrixMode(render::kGlModelview);
}

// The effect pass in the 2D state under the pixel projection with an
// identity modelview (what the pixel-mode view gives: the pass places its
// items in pixels).
void DrawScreenEffects() {
  const float zero = math::kZero->get();
  SaveOrRestoreMatrices(true);
  render::glMatrixMode(render::kGlProjection);
  render::glLoadIdentity();
  render::Ortho2D(zero, score::GetViewWidth(), score::GetViewHeight(), zero);
  render::glMatrixMode(render::kGlModelview);
  render::glLoadIdentity();
  InTwoDimensionalState([] { screen_effects::RunScreenEffectPass(); });
  SaveOrRestoreMatrices(false);
}

void RunPassBody(uint32_t pass) {
  switch (pass) {
    case 0:
      DrawShadowSlots();
      break;
    case 1:
      RenderMirroredLayerPass();
      break;
    case 2:
      ClearSceneTarget();
      break;
    case 3:
      DrawLayersInPixels(1);
      break;
    case 4:
      DrawSpriteLayerPass();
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
    case 9:
      InTwoDimensionalState([] {});
      break;
    default:  // 5 draws nothing
      break;
  }
}

uint32_t Now() { return static_cast<uint32_t>(core::GetCurrentTime()); }

}  // namespace

void RunFrameComposer() {
  for (uint32_t pass = 0; pass < kComposerPassCount; ++pass) RunComposerStep(pass);
}

void RunComposerStep(uint32_t pass) {
  if (pass >= kComposerPassCount) return;
  ComposerPassTime& time = (*gComposerPassTimes)[pass];
  if (gDrawPassSwitches->pass_enabled[pass] == 0) {
    time.start = 0u;
    time.end = 0u;
    return;
  }
  time.start = Now();
  RunPassBody(pass);
  time.end = Now();
}

}  // namespace korvend::figures
