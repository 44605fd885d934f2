/*
 * Draws one polygon over a target, textured by the stages of a set, and then undoes its bindings,
 * matrices and enables. RenderTargetCompositePass fixes the order: bind and perhaps clear the
 * target, measure it, save the enables, set up the stages, blending, programs and parameters, then
 * project, draw and restore. The used array filled during stage set-up tells drawing and restoring
 * which units to touch. Sets live in guest memory and travel by address; the copy helpers build a
 * one-stage set on the guest stack and go through the same pass.
 */
#include "game/screen_effects/texture_stage_pass.h"

#include <algorithm>
#include <cstring>

#include "game/score/view_settings.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_coords.h"
#include "game/screen_effects/texture_stage_env.h"
#include "game/ui/display_metrics.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kGlPolygon = 9;
constexpr uint32_t kGlOne = 1;
constexpr uint32_t kGlZero = 0;
constexpr uint32_t kGlConstantAlpha = 0x8003;
constexpr uint32_t kGlOneMinusConstantAlpha = 0x8004;

// Caller errors the pass survives, each logged the first time it is seen.
struct Warnings {
  bool stage_count = false;
  bool null_source = false;
  bool unended_list = false;
};
// Shared by all passes and never reset, so a mistake repeated every frame costs one log line per
// kind.
Warnings gWarned;

// The flag is passed by reference and set here, so the logged value is that of the first
// occurrence; later ones with other values stay silent.
void WarnOnce(bool& warned, const char* what, uint32_t value) {
  if (warned) return;
  warned = true;
  VELA_LOG("render", spdlog::level::warn, "composite pass: {} ({:#x})", what, value);
}

// Keeps the pass's loops inside its 16-element arrays: a count of -3 becomes 0 and 20 becomes 16.
// With 0 the quad is still drawn, in the set's colour alone.
int BoundedStageCount(const TextureStageSet& set) {
  const int32_t count = set.stage_count;
  if (count >= 0 && count <= kTextureStageCount) return count;
  WarnOnce(gWarned.stage_count, "stage count outside 0..16 bounded", static_cast<uint32_t>(count));
  return std::clamp<int32_t>(count, 0, kTextureStageCount);
}

struct PassSize {
  float width, height;
};

// The result serves both as the projection's extent and as the quad's far corner, which is why the
// quad covers the whole target. For target 0 the base render target is measured, and only without
// one the display's view metrics.
PassSize TargetSize(uint32_t target) {
  if (target != 0u) {
    const RenderTarget& object = RenderTargetEntryAt(target).render_target;
    return {static_cast<float>(int32_t{object.width}), static_cast<float>(int32_t{object.height})};
  }
  const uint32_t base = GetBaseRenderTarget();
  if (base != 0u) {
    const RenderTarget& object = RenderTargetEntryAt(base).render_target;
    return {static_cast<float>(int32_t{object.width}), static_cast<float>(int32_t{object.height})};
  }
  return {static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewWidth)),
          static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewHeight))};
}

// Asks GL for the size of level 0 of the texture bound on the active unit, so the source must
// already be bound there. The view size is added because a stage's coordinates can map the view
// instead of the source.
StageSize SourceSize(uint32_t bind_target) {
  GuestStackScratch words(8);
  // A query that ends in a GL error writes nothing; the size then reads as 0 by 0 and not as stack
  // leftovers.
  std::memset(words.as<uint8_t>(), 0, 8);
  glGetTexLevelParameteriv(bind_target, 0, kGlTextureWidth, words.address());
  glGetTexLevelParameteriv(bind_target, 0, kGlTextureHeight, words.address() + 4);
  const be_i32* size = words.as<be_i32>();
  return {static_cast<float>(int32_t{size[0]}), static_cast<float>(int32_t{size[1]}), score::GetViewWidth(),
          score::GetViewHeight()};
}

// Step 4: the stage's unit, texture, coordinates, environment and sampler.
StageCoords SetUpStage(const TextureStageSet& set, int t) {
  const TextureStage& stage = set.stages[t];
  const RenderTargetEntry& source = RenderTargetEntryAt(stage.source);
  const uint32_t unit = kGlTexture0 + static_cast<uint32_t>(t);
  glActiveTexture(unit);
  // Stages 4 to 15 are bound but not enabled for fixed-function texturing, so only a fragment
  // program can sample them.
  if (t < kFixedFunctionStages) glEnable(source.bind_target);
  glBindTexture(source.bind_target, source.texture_name);
  glClientActiveTexture(unit);
  // Has to follow glBindTexture, since SourceSize queries the bound texture.
  const StageCoords coords = ComputeStageCoords(stage, SourceSize(source.bind_target));
  // A fragment program takes the place of the texture environment, so the calls are made only
  // without one.
  if (t < kFixedFunctionStages && set.fragment_program == 0u) ApplyStageEnvironment(set.env_mode, t);
  // Wrap and filter belong to the texture object, not the unit, so they stay with the source's
  // texture after the pass.
  glTexParameteri(source.bind_target, kGlTextureWrapS, stage.wrap);
  glTexParameteri(source.bind_target, kGlTextureWrapT, stage.wrap);
  glTexParameteri(source.bind_target, kGlTextureMagFilter, stage.filter);
  glTexParameteri(source.bind_target, kGlTextureMinFilter, stage.filter);
  return coords;
}

// Step 6.
void SetBlending(const TextureStageSet& set) {
  // The first matching bit wins, in the order of the tests below: flags 0x0C blend by source
  // alpha, and the add bit has no effect. With none of the four bits set, the source is weighted
  // by its alpha and added.
  const uint32_t flags = set.flags;
  if ((flags & kStageSetNoBlend) != 0u) {
    glDisable(kGlBlend);
    glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
    return;
  }
  glEnable(kGlBlend);
  if ((flags & kStageSetBlendAlpha) != 0u) {
    glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
  } else if ((flags & kStageSetBlendAdd) != 0u) {
    glBlendFunc(kGlOne, kGlOne);
  } else if ((flags & kStageSetBlendConstant) != 0u) {
    const float origin = kOriginValue->get();
    glBlendColor(origin, origin, origin, set.blend_alpha);
    // Colour is mixed by the constant alpha: blend_alpha 0.25 gives a quarter of the source plus
    // three quarters of the target. The alpha channel uses one and zero, so the source's alpha
    // replaces the target's.
    glBlendFuncSeparate(kGlConstantAlpha, kGlOneMinusConstantAlpha, kGlOne, kGlZero);
  } else {
    glBlendFunc(kGlSrcAlpha, kGlOne);
  }
}

void BindProgram(uint32_t target, uint32_t program) {
  // For program 0 nothing is bound and the target's enable is left as it was.
  if (program == 0u) return;
  glBindProgramARB(target, program);
  glEnable(target);
}

// Walks a guest list of index and vector pairs, loading each vector into the target's environment
// parameters. These are shared by all programs of that target and keep their values after the
// pass.
void LoadParameters(uint32_t target, uint32_t list) {
  if (list == 0u) return;
  const ProgramParamEntry* entry = GuestRecord<ProgramParamEntry>(list);
  for (int n = 0; n < kMaxProgramParams; ++n, ++entry) {
    // The end mark is tested before the entry is used, so its vector is never read.
    if (entry->index == kParamListEnd) return;
    glProgramEnvParameter4fvARB(target, static_cast<uint32_t>(int32_t{entry->index}),
                                GuestPtr<const be_f32>(entry->vector.get()));
  }
  // Reached only when no end was found within 16 entries. A list of exactly 16 parameters whose
  // end stands in seventeenth place also gets here, with all sixteen loaded.
  WarnOnce(gWarned.unended_list, "parameter list without its end read for 16 entries", list);
}

// Corner A at the target's top-left: an image drawn into an entry holds its
// top row at t = 0, so the pass keeps every source the right way up, into an
// entry or into the frame.
void PushProjection(float width, float height) {
  // Leaves one matrix pushed on each stack and modelview as the current mode; Restore pops in the
  // order that relies on this.
  glMatrixMode(kGlProjection);
  glPushMatrix();
  glLoadIdentity();
  Ortho2D(kOriginValue->get(), width, height, kOriginValue->get());
  glMatrixMode(kGlModelview);
  glPushMatrix();
  glLoadIdentity();
}

// Step 10: A, D, C, B with every set-up stage's coordinates.
void DrawQuad(const TextureStageSet& set, const StageCoords* coords, const bool* used, int count, PassSize size) {
  const uint32_t argb = set.color;
  GuestStackScratch rgba(4);
  uint8_t* bytes = rgba.as<uint8_t>();
  // Reorders 0xAARRGGBB into the R, G, B, A bytes glColor4ubv reads: 0x80FF4020 becomes FF 40 20
  // 80. Writing single bytes keeps the result independent of the byte order of words.
  bytes[0] = static_cast<uint8_t>(argb >> 16);
  bytes[1] = static_cast<uint8_t>(argb >> 8);
  bytes[2] = static_cast<uint8_t>(argb);
  bytes[3] = static_cast<uint8_t>(argb >> 24);
  glBegin(kGlPolygon);
  glColor4ubv(rgba.address());
  const float origin = kOriginValue->get();
  struct Corner {
    float x, y;
    bool far_s, far_t;
  };
  // The corners run round the edge: top left, bottom left, bottom right, top right. Any order that
  // crosses the quad would fold the polygon. Because the mapping is axis-aligned, one s per side
  // and one t per edge are enough.
  const Corner corners[4] = {{origin, origin, false, false},
                             {origin, size.height, false, true},
                             {size.width, size.height, true, true},
                             {size.width, origin, true, false}};
  for (const Corner& corner : corners) {
    for (int t = 0; t < count; ++t) {
      if (!used[t]) continue;
      // Coordinates come before glVertex3f, which takes the current ones of all units for its
      // vertex.
      glMultiTexCoord2f(kGlTexture0 + static_cast<uint32_t>(t), corner.far_s ? coords[t].s_b : coords[t].s_a,
                        corner.far_t ? coords[t].t_c : coords[t].t_a);
    }
    glVertex3f(corner.x, corner.y, origin);
  }
  glEnd();
}

// Step 11.
void Restore(const TextureStageSet& set, const bool* used, int count, uint32_t blend_src, uint32_t blend_dst) {
  // Pops modelview first because PushProjection left that mode current, then the projection, and
  // ends in modelview mode again.
  glPopMatrix();
  glMatrixMode(kGlProjection);
  glPopMatrix();
  glMatrixMode(kGlModelview);
  for (uint32_t target : {kGlVertexProgramArb, kGlFragmentProgramArb}) {
    glDisable(target);
    glBindProgramARB(target, 0);
  }
  // The enable group pushed by the pass doesn't hold the blend factors, so they are put back by
  // hand. glBlendFunc sets the colour and alpha factors alike, which also ends the split set-up of
  // the constant blend.
  glBlendFunc(blend_src, blend_dst);
  const float modulate = (*kEnvValue)[9].get();
  for (int t = 0; t < count; ++t) {
    if (!used[t]) continue;
    const uint32_t bind_target = RenderTargetEntryAt(set.stages[t].source).bind_target;
    glActiveTexture(kGlTexture0 + static_cast<uint32_t>(t));
    // The texture environment isn't in the pushed group either, so used units are left on this one
    // mode, whatever env_mode had set.
    glTexEnvf(kGlTextureEnv, kGlTextureEnvMode, modulate);
    if (t < kFixedFunctionStages) glDisable(bind_target);
    glBindTexture(bind_target, 0);
  }
  glActiveTexture(kGlTexture0);
  // Comes last, so the saved enables override the glDisable calls above: a capability that was on
  // before the pass is on again after it.
  glPopAttrib();
}

// Returns 0 when the query writes nothing, since the word is cleared first.
uint32_t ReadInteger(uint32_t name) {
  GuestStackScratch word(4);
  *word.as<be_i32>() = 0;
  glGetIntegerv(name, GuestPtr<be_i32>(word.address()));
  return static_cast<uint32_t>(int32_t{*word.as<be_i32>()});
}

}  // namespace

void InitTextureStageSet(uint32_t set) {
  // Clears old stack contents, so a fresh set has no sources, programs, parameter lists or flags,
  // and a stage count of 0. Fields must be filled in after this call, and at least a count and a
  // source are needed for a textured quad.
  std::memset(GuestRecord<uint8_t>(set), 0, sizeof(TextureStageSet));
  TextureStageSet& s = *GuestRecord<TextureStageSet>(set);
  s.color = 0xFFFFFFFFu;
  for (TextureStage& stage : s.stages) {
    stage.scale_u = kDefaultScale->get();
    stage.scale_v = kDefaultScale->get();
    stage.anchor_u = kDefaultAnchor->get();
    stage.anchor_v = kDefaultAnchor->get();
    stage.stage_tag = -1;
    stage.filter = static_cast<int32_t>(kGlLinear);
    stage.wrap = static_cast<int32_t>(kGlClampToEdge);
  }
}

void RenderTargetCompositePass(uint32_t target, uint32_t set_address) {
  const TextureStageSet& set = *GuestRecord<TextureStageSet>(set_address);
  if (target != 0u) {
    BindRenderTargetObject(RenderTargetObjectOf(target));
    // Clearing applies only to an entry passed as target; with target 0 the keep flag changes
    // nothing and the frame is drawn over.
    if ((set.flags & kStageSetKeepContents) == 0u) {
      const float origin = kOriginValue->get();
      glClearColor(origin, origin, origin, origin);
      glClear(kGlColorBufferBit);
    }
  }
  const PassSize size = TargetSize(target);
  // Must precede SetUpStage, which already changes enables. No path returns between here and
  // Restore, so the push is matched by one pop.
  glPushAttrib(kGlEnableBit);
  const int count = BoundedStageCount(set);
  StageCoords coords[kTextureStageCount] = {};
  bool used[kTextureStageCount] = {};
  for (int t = 0; t < count; ++t) {
    if (set.stages[t].source == 0u) {
      WarnOnce(gWarned.null_source, "stage without a source skipped", static_cast<uint32_t>(t));
      // A skipped stage keeps its number: with stage 1 empty, stage 2 still uses texture unit 2,
      // as programs that sample by unit expect.
      continue;
    }
    used[t] = true;
    coords[t] = SetUpStage(set, t);
  }
  // Read before SetBlending replaces the factors; Restore gets them back as arguments.
  const uint32_t blend_src = ReadInteger(kGlBlendSrc);
  const uint32_t blend_dst = ReadInteger(kGlBlendDst);
  SetBlending(set);
  // These all belong to the pushed enable group, so the caller's settings return with glPopAttrib.
  for (uint32_t cap : {kGlLighting, kGlDepthTest, kGlAlphaTest, kGlCullFace, kGlFog}) glDisable(cap);
  BindProgram(kGlVertexProgramArb, set.vertex_program);
  BindProgram(kGlFragmentProgramArb, set.fragment_program);
  LoadParameters(kGlVertexProgramArb, set.vertex_params);
  LoadParameters(kGlFragmentProgramArb, set.fragment_params);
  PushProjection(size.width, size.height);
  DrawQuad(set, coords, used, count, size);
  Restore(set, used, count, blend_src, blend_dst);
  if (target != 0u) UnbindRenderTargetObject(RenderTargetObjectOf(target));
}

uint32_t CompositeWithPrograms(uint32_t target, uint32_t source, uint32_t vertex_program, uint32_t fragment_program,
                               uint32_t vertex_params, uint32_t fragment_params) {
  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  // The quad covers the whole target without blending, so clearing first would be wasted work.
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  set.stage_count = 1;
  set.stages[0].source = source;
  set.vertex_program = vertex_program;
  set.fragment_program = fragment_program;
  set.vertex_params = vertex_params;
  set.fragment_params = fragment_params;
  // The pass has finished reading the set when it returns, so the set can live in this function's
  // scratch space.
  RenderTargetCompositePass(target, scratch.address());
  return target;
}

// With both programs 0 the copy goes through the texture environment of env mode 0, the value left
// by InitTextureStageSet.
uint32_t CopyRenderTargetEntry(uint32_t target, uint32_t source) {
  return CompositeWithPrograms(target, source, 0, 0, 0, 0);
}

}  // namespace korvend::screen_effects
