/*
 * Draws two screen filters, each as a single composite pass over the source image: one recolours
 * it through a list of matrix vectors, the other puts it on four stages at different offsets. Both
 * fill a parameter list and a texture stage set on the guest stack, run the pass and then mark the
 * work area presented. The set holds the list's guest address and the list holds the addresses of
 * its values, so both scratch blocks must outlive the pass.
 */
#include "game/screen_effects/scene_filters.h"

#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/effect_entry.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

constexpr int kTapCount = 4;

// A set over the source image, every stage on it, blending off and the
// entry's first fragment program.
TextureStageSet& PrepareFilterSet(GuestStackScratch& scratch, const ScreenEffectWork& area,
                                  const ScreenEffectEntry& entry, int32_t stages, uint32_t params) {
  // The flags are read below before they are written, so the set has to be initialised first.
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = stages;
  set.flags = set.flags | kStageSetNoBlend;
  set.fragment_program = entry.fragment_programs[0];
  set.fragment_params = params;
  for (int32_t t = 0; t < stages; ++t) set.stages[t].source = area.source_target;
  return set;
}

}  // namespace

void BuildColorMatrixList(float x, float y, float saturation, const float* tint, ColorMatrixParams& out) {
  float v[kColorMatrixVectors][4];
  BuildColorMatrixParams(x, y, saturation, tint, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  for (int i = 0; i < kColorMatrixVectors; ++i) {
    for (int c = 0; c < 4; ++c) out.vectors[i][c] = v[i][c];
    // Each list entry pairs the vector's number with its guest address, so out must itself lie in
    // guest memory and stay in place while the list is used.
    out.list[i] = {be_i32{i}, be_u32{GuestPtrTo(&out.vectors[i][0]).address()}};
  }
  // The end marker needs one list entry more than there are vectors.
  out.list[kColorMatrixVectors] = {be_i32{kParamListEnd}, be_u32{0}};
}

void DrawColorMatrixPass(uint32_t work, uint32_t entry_address) {
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  const float tint[3] = {EntryParamFloat(entry, 3), EntryParamFloat(entry, 4), EntryParamFloat(entry, 5)};
  GuestStackScratch params(sizeof(ColorMatrixParams));
  ColorMatrixParams& matrix = *params.as<ColorMatrixParams>();
  BuildColorMatrixList(EntryParamFloat(entry, 0), EntryParamFloat(entry, 1), EntryParamFloat(entry, 2), tint, matrix);
  GuestStackScratch scratch(sizeof(TextureStageSet));
  PrepareFilterSet(scratch, EffectWorkAt(work), entry, 1, GuestPtrTo(&matrix.list[0]).address());
  RenderTargetCompositePass(0, scratch.address());
  MarkPresented(work);
}

void DrawFourTapFilter(uint32_t work, uint32_t entry_address) {
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  struct Locals {
    be_f32 colour[4];
    ProgramParamEntry params[2];
  };
  GuestStackScratch locals_scratch(sizeof(Locals));
  Locals& locals = *locals_scratch.as<Locals>();
  // The list carries a single parameter, number 1, with all four components equal.
  for (be_f32& c : locals.colour) c = kDefaultScale->get();
  locals.params[0] = {be_i32{1}, be_u32{GuestPtrTo(&locals.colour[0]).address()}};
  locals.params[1] = {be_i32{kParamListEnd}, be_u32{0}};
  GuestStackScratch scratch(sizeof(TextureStageSet));
  TextureStageSet& set =
      PrepareFilterSet(scratch, EffectWorkAt(work), entry, kTapCount, GuestPtrTo(&locals.params[0]).address());
  // One entry parameter scales all three offsets; with s = 0 they become zero and stages 1 to 3
  // coincide.
  const float s = EntryParamFloat(entry, 0);
  const float taps[kTapCount - 1][2] = {{kOriginValue->get() * s, kDefaultAnchor->get() * s},
                                        {kFxTapDirB->get() * s, kFxTapDirC->get() * s},
                                        {kFxTapDirA->get() * s, kFxTapDirC->get() * s}};
  // Stage 0 keeps the offset the initialiser gave it, and stage t takes row t - 1, so taps[0] goes
  // to stage 1.
  for (int t = 1; t < kTapCount; ++t) {
    set.stages[t].offset_u = taps[t - 1][0];
    set.stages[t].offset_v = taps[t - 1][1];
  }
  RenderTargetCompositePass(0, scratch.address());
  MarkPresented(work);
}

}  // namespace korvend::screen_effects
