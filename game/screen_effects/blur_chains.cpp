/*
 * Two blurs that draw back and forth between a pair of render targets, so that each pass reads
 * what the one before it wrote. The tap offsets grow with the passes, which widens the blur
 * without more samples per pass. Since the last target written depends on the number of passes,
 * callers must use the returned one.
 */
#include "game/screen_effects/blur_chains.h"

#include <utility>

#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/running_kind_programs.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

constexpr int kTapCount = 4;
// The diagonal each tap moves along, pass by pass.
constexpr float kTapSigns[kTapCount][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// Adds to the offsets instead of setting them, so after three equal passes a tap lies three steps
// out. The source is set anew because the targets trade places between passes.
void MoveTaps(TextureStageSet& set, uint32_t source, float du, float dv) {
  for (int t = 0; t < kTapCount; ++t) {
    TextureStage& stage = set.stages[t];
    stage.source = source;
    stage.offset_u = stage.offset_u + kTapSigns[t][0] * du;
    stage.offset_v = stage.offset_v + kTapSigns[t][1] * dv;
  }
}

// The spread shared out over the passes; unused without a pass.
float StepOf(float spread, int32_t passes) { return passes > 0 ? spread / static_cast<float>(passes) : 0.0f; }

}  // namespace

// With targets S and D, two passes draw S to D and D to S and return S; three return D. From the
// second pass on the original source is overwritten. Without a pass `destination` comes back
// undrawn.
uint32_t BlurChainWithCarry(uint32_t carry, uint32_t source, uint32_t destination, int32_t passes, float spread) {
  const float step = StepOf(spread, passes);
  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = kTapCount + 1;
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  set.vertex_program = RunningVertexProgram(kGlowKind);
  set.fragment_program = RunningFragmentProgram(kGlowKind, 1);
  // This fifth stage lies beyond the ones MoveTaps touches, so the carry picture enters each pass
  // at the same fixed offset.
  set.stages[kTapCount].source = carry;
  set.stages[kTapCount].offset_u = kOriginValue->get();
  set.stages[kTapCount].offset_v = kOriginValue->get();
  for (int32_t pass = 0; pass < passes; ++pass) {
    // Looked up inside the loop because the swap changes which target is the source, and its size
    // scales the step.
    const RenderTargetEntry& from = RenderTargetEntryAt(source);
    const float du = static_cast<float>(int16_t(from.width)) * step * kFxBlurFactorU->get();
    const float dv = static_cast<float>(int16_t(from.height)) * step * kFxBlurFactorV->get();
    MoveTaps(set, source, du, dv);
    RenderTargetCompositePass(destination, scratch.address());
    // No swap after the last pass, so `destination` still names the target just drawn.
    if (pass + 1 < passes) std::swap(source, destination);
  }
  return destination;
}

uint32_t BlurChainPair(uint32_t pair_address, int32_t passes, float spread) {
  const float step = StepOf(spread, passes);
  const be_u32* pair = GuestRecord<be_u32>(pair_address);
  struct Locals {
    be_f32 colour[4];
    ProgramParamEntry params[2];
  };
  GuestStackScratch locals_scratch(sizeof(Locals));
  Locals& locals = *locals_scratch.as<Locals>();
  const float scale = kDefaultScale->get();
  locals.colour[0] = scale;
  locals.colour[1] = scale;
  locals.colour[2] = scale;
  locals.colour[3] = kDefaultAnchor->get();
  // The list and the colour live in the locals block, which has to outlast the passes that read
  // them.
  locals.params[0] = {be_i32{1}, be_u32{GuestPtrTo(&locals.colour[0]).address()}};
  locals.params[1] = {be_i32{kParamListEnd}, be_u32{0}};

  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = kTapCount;
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  set.vertex_program = RunningVertexProgram(kFourTapKind);
  set.fragment_program = RunningFragmentProgram(kFourTapKind, 0);
  set.fragment_params = GuestPtrTo(&locals.params[0]).address();
  // Nothing is drawn, so the unblurred first target is the result.
  if (passes < 1) return pair[0];
  // `w` is the index written: the first pass reads pair[0] and draws into pair[1]. The step is
  // used as it is, not scaled by the target's size as in BlurChainWithCarry.
  int w = 1;
  for (int32_t pass = 0; pass < passes; ++pass) {
    MoveTaps(set, pair[1 - w], step, step);
    RenderTargetCompositePass(pair[w], scratch.address());
    w = 1 - w;
  }
  // `w` has already flipped after the last pass, so 1 - w is the target just written: pair[1]
  // after one pass, pair[0] after two.
  return pair[1 - w];
}

}  // namespace korvend::screen_effects
