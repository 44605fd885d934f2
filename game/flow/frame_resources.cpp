/*
 * Brings the draw side up in a fixed order and takes it down again. InitFrameResources starts the
 * modules with render target entry 0 pushed, resets the shared records, sets the renderer
 * defaults, and then pops the target before the first clear. Later steps deliberately overwrite
 * values set by earlier ones, so the calls cannot be reordered freely.
 */
#include "game/flow/frame_resources.h"

#include "game/draw/texture_table.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/param_set_render_state.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/effects/instance_records.h"
#include "game/camera/effects/flare_services.h"
#include "game/stage_events/stage_event_status.h"
#include "game/figures/draw_pass_switches.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/render/shader_record_table.h"

namespace korvend::flow {
namespace {

// Colour bit 0x4000 plus depth bit 0x0100; the stencil buffer is not part of this clear.
constexpr uint32_t kClearColourDepth = 0x4100;
constexpr uint32_t kVertexProgramTarget = 0x8620;
constexpr uint32_t kFirstZeroedVertexParam = 10;
constexpr uint32_t kZeroedVertexParamCount = 4;

void StartDrawModules() {
  render::ResetProgramBindings();
  render::BuildShaderRecordTable();
  figures::ResetStageReferences();
  screen_effects::SetupRenderTargetShaders();
  // Entry 0 stays pushed after this function returns. The matching pop is in InitFrameResources,
  // once the parameter set's state has been applied, and the two must stay paired.
  screen_effects::PushRenderTarget(screen_effects::GetRenderTargetEntry(0));
  effects::SetupSpriteBatchShaders();
  effects::AllocSpriteBatchBuffers();
  effects::AllocEffectRecordBuffer();
  camera::AllocBurstRecordTable();
}

}  // namespace

void InitFrameResources() {
  StartDrawModules();
  ResetFrameViewCopies();
  SetDefaultGlState();
  object_pool::ResetParamSetBlend();
  ApplyParamSetRenderState();
  screen_effects::PopRenderTarget();
  // The task-manager block reset is the texture table's.
  draw::InitTextureTable();
  stage_events::ClearStageEventWords();
  ResetFragmentParamVector();
  // The record gets 0 in all four components, alpha included, while the renderer's clear colour
  // below takes alpha 1.
  SetClearColorPacked(0);
  const float zero = *math::kZero;
  // Must follow SetDefaultGlState, which leaves the clear colour at (1, 1, 1, 0); otherwise this
  // first clear would be white instead of black.
  render::glClearColor(zero, zero, zero, *math::kOne);
  render::glClear(kClearColourDepth);
  *gSceneLayerFloat = zero;
  LoadVertexParamBlocks();
}

void ReleaseFrameResources() {
  // The buffers and sprite shaders go in the reverse of the order in which StartDrawModules set
  // them up.
  camera::FreeBurstRecordTable();
  effects::FreeEffectRecordBuffer();
  effects::FreeSpriteBatchBuffers();
  effects::ReleaseSpriteBatchShaders();
  figures::ReleaseStageReference();
}

void SetDefaultGlState() {
  using namespace render;
  const float unit = *math::kOne;
  const float zero = *math::kZero;
  glClearColor(unit, unit, unit, zero);
  glClearDepthf(unit);
  glClearStencil(0);
  glColorMask(1, 1, 1, 1);
  glEnable(0x0B71);           // depth test
  glDisable(0x0BD0);          // dither
  glShadeModel(0x1D01);       // smooth
  glPolygonMode(0x0408, 0x1B02);  // front and back filled
  glEnable(0x0B44);           // cull face
  glCullFace(0x0405);         // back
  glFrontFace(0x0901);        // counter-clockwise
  // Blending starts off, but the factors set next are kept for the first draw that enables it.
  // With source alpha 0.25, colour is then 0.25 source plus 0.75 destination, and destination
  // alpha is unchanged.
  glDisable(0x0BE2);          // blend
  // Colour: source alpha over one minus source alpha; alpha: zero, one.
  glBlendFuncSeparate(0x0302, 0x0303, 0, 1);
  glEnable(0x4000);           // light 0
  glEnable(0x0B50);           // lighting
  glDisable(0x0B60);          // fog
  // Clears vertex-program parameters 10 to 13.
  for (uint32_t i = 0; i < kZeroedVertexParamCount; ++i) {
    glProgramEnvParameter4fARB(kVertexProgramTarget, kFirstZeroedVertexParam + i, zero, zero, zero, zero);
  }
}

}  // namespace korvend::flow
