/*
 * Tints two copies of the source, blurs them into a halo and adds that to the source in a final
 * pass. A first chain of one pass merges the copies into an image that the main chain then carries
 * through all its passes. Attribute and matrix pushes are nested and must be undone in reverse
 * order, while the blend factors are saved and restored by hand. Both ways through the routine end
 * with the frame marked as presented.
 */
#include "game/screen_effects/glow_composite.h"

#include <algorithm>

#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/screen_effects/blur_chains.h"
#include "game/screen_effects/effect_entry.h"
#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/running_kind_programs.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr int32_t kPassesParam = 5;
constexpr int32_t kSpreadParam = 6;

// These values live in guest memory because the parameter list and the GL queries refer to them by
// guest address. The tint must stay in place until both tinted copies are drawn.
struct GlowLocals {
  be_f32 tint[4];
  ProgramParamEntry params[2];
  be_i32 blend_src;
  be_i32 blend_dst;
};

// The 2D projection over the source for the routine's own pass.
void PushOwnProjection(const RenderTargetEntry& source) {
  glPushAttrib(kGlEnableBit);
  const float origin = kOriginValue->get();
  const float unit = kDefaultScale->get();
  glMatrixMode(kGlProjection);
  glPushMatrix();
  glLoadIdentity();
  // Bottom takes the height and top the origin, so y runs downwards from the upper edge, in units
  // of the source's pixels.
  glOrthof(origin, static_cast<float>(int16_t(source.width)), static_cast<float>(int16_t(source.height)), origin,
           -unit, unit);
  glMatrixMode(kGlModelview);
  glPushMatrix();
  glLoadIdentity();
}

// PushOwnProjection leaves the modelview mode current, so the first pop takes that matrix and the
// projection follows. Modelview is selected again before the attributes are popped, since the
// enable bit does not cover the matrix mode.
void PopOwnProjection() {
  glPopMatrix();
  glMatrixMode(kGlProjection);
  glPopMatrix();
  glMatrixMode(kGlModelview);
  glPopAttrib();
}

// The source and the blurred copy added by kind 10's third program.
void DrawGlowOverFrame(uint32_t source, uint32_t blurred) {
  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = 2;
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  set.vertex_program = RunningVertexProgram(kGlowKind);
  set.fragment_program = RunningFragmentProgram(kGlowKind, 2);
  set.stages[0].source = source;
  set.stages[1].source = blurred;
  RenderTargetCompositePass(0, scratch.address());
}

}  // namespace

void DrawGlowComposite(uint32_t work, uint32_t entry_address) {
  const ScreenEffectWork& area = EffectWorkAt(work);
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  GuestStackScratch locals_scratch(sizeof(GlowLocals));
  GlowLocals& locals = *locals_scratch.as<GlowLocals>();
  glPushAttrib(kGlEnableBit);
  // The enable bit saves switches such as blending on or off, not the blend factors, so these are
  // read here and set again at the end.
  glGetIntegerv(kGlBlendSrc, GuestPtrTo(&locals.blend_src));
  glGetIntegerv(kGlBlendDst, GuestPtrTo(&locals.blend_dst));

  const float intensity = EntryParamFloat(entry, 0);
  // Only rgb takes the intensity: at 2, a tint of 0.25 becomes 0.5, while alpha is P4 unchanged.
  for (int c = 0; c < 3; ++c) locals.tint[c] = EntryParamFloat(entry, 1 + c) * intensity;
  locals.tint[3] = EntryParamFloat(entry, 4);
  locals.params[0] = {be_i32{1}, be_u32{GuestPtrTo(&locals.tint[0]).address()}};
  locals.params[1] = {be_i32{kParamListEnd}, be_u32{0}};
  // A count of -3 becomes 0 and 25 becomes 20.
  const int32_t passes = std::clamp(static_cast<int32_t>(entry.params[kPassesParam]), 0, kMaxGlowPasses);

  const uint32_t third = GetRenderTargetEntry(3);
  const uint32_t carry_target = GetRenderTargetEntry(17);
  const uint32_t fourth = GetRenderTargetEntry(4);
  const uint32_t fifth = GetRenderTargetEntry(5);
  const uint32_t tint_list = GuestPtrTo(&locals.params[0]).address();
  CompositeWithPrograms(fourth, area.source_target, entry.vertex_program, entry.fragment_programs[0], 0, tint_list);
  CompositeWithPrograms(third, area.source_target, entry.vertex_program, entry.fragment_programs[0], 0, tint_list);
  // One pass writes its destination, so `first` is entry 17. The main chain needs its carry there,
  // because it swaps between entries 4 and 5 and overwrites both when it runs more than one pass.
  const uint32_t first = BlurChainWithCarry(fourth, third, carry_target, 1, kOriginValue->get());
  uint32_t blurred = 0;
  // With no passes `blurred` stays 0 and the glow pass below is skipped, so the entry number 0 is
  // not used as an image.
  if (passes > 0) blurred = BlurChainWithCarry(first, fourth, fifth, passes, EntryParamFloat(entry, kSpreadParam));

  const bool own_projection = entry.extra == 0u;
  if (own_projection) PushOwnProjection(RenderTargetEntryAt(area.source_target));
  for (uint32_t cap : {kGlLighting, kGlDepthTest, kGlCullFace}) glDisable(cap);
  glEnable(kGlBlend);
  glBlendFunc(kGlOne, kGlOne);
  glDisable(kGlAlphaTest);
  if (passes > 0) DrawGlowOverFrame(area.source_target, blurred);
  if (own_projection) {
    // The capture follows the pops, so it runs under the caller's matrices, and it follows the
    // glow pass, so entry 0 receives the glowing frame.
    PopOwnProjection();
    CaptureBaseTarget();
    MarkPresented(work);
  }
  glPopAttrib();
  // The factors are restored last, after the capture and the attribute pop, neither of which
  // should see a different pair midway.
  glBlendFunc(static_cast<uint32_t>(int32_t{locals.blend_src}), static_cast<uint32_t>(int32_t{locals.blend_dst}));
  if (!own_projection) MarkPresented(work);
}

}  // namespace korvend::screen_effects
