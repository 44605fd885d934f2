/*
 * Runs one frame of the trail effect as a chain in which each step reads what the step before
 * drew. The source is copied into one of four history entries, source and history are mixed into
 * the trail entry, and that is graded by the colour matrix into the grade entry. After the base
 * target is restored, the pattern and the graded image are drawn over the view, followed by the
 * lines. Between frames the effect keeps its history images and a counter in the entry's state,
 * which picks the history entry to overwrite.
 */
#include "game/screen_effects/trail_grade.h"

#include <algorithm>

#include "game/draw/draw_item.h"
#include "game/draw/draw_quad.h"
#include "game/draw/texture_table.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/screen_effects/effect_entry.h"
#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/running_kind_programs.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/screen_effects/trail_quad.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

using namespace render;  // the GL layer

constexpr uint32_t kTrailTarget = 12;
constexpr uint32_t kGradeTarget = 13;
constexpr uint32_t kPatternItemFlags = 0x41840;  // centred, sized in texels

// The smaller of gain and cap; the cap when they are equal or either is
// not a number.
float CappedGain(float gain, float cap) { return gain < cap ? gain : cap; }

void DrawTrailIntoTarget(const ScreenEffectWork& area, uint32_t trail) {
  // Lives on the guest stack because TrailQuad carries a guest address; DrawTrailQuad loads it as
  // fragment parameter 1 before this function returns.
  GuestStackScratch vector(4 * sizeof(be_f32));
  be_f32* v = vector.as<be_f32>();
  v[0] = kDefaultScale->get();
  v[1] = kFxConstL->get();
  v[2] = kOriginValue->get();
  v[3] = kOriginValue->get();
  TrailQuad quad{};
  quad.source = area.source_target;
  quad.pattern = TrailPatternTexture();
  quad.vertex_program = area.vertex_programs[kHistoryKind];
  quad.fragment_program = area.fragment_programs[kHistoryKind][0];
  quad.params = vector.address();
  // The quad takes the size of the entry it fills, not that of the source, so the source is
  // stretched to fit.
  quad.width = static_cast<float>(uint32_t{RenderTargetEntryAt(trail).width});
  quad.height = static_cast<float>(uint32_t{RenderTargetEntryAt(trail).height});
  quad.inset = gTrailInset->get();
  // DrawTrailQuad has no target argument and draws into whatever is bound, so the push and pop
  // must enclose it.
  PushRenderTarget(trail);
  DrawTrailQuad(quad);
  PopRenderTarget();
}

void GradeIntoTarget(const ScreenEffectEntry& entry, uint32_t trail, uint32_t grade) {
  const float tint[3] = {EntryParamFloat(entry, 8), EntryParamFloat(entry, 9), EntryParamFloat(entry, 10)};
  // The set below points into this block, so it has to stay alive until RenderTargetCompositePass
  // returns.
  GuestStackScratch params(sizeof(ColorMatrixParams));
  ColorMatrixParams& matrix = *params.as<ColorMatrixParams>();
  BuildColorMatrixList(EntryParamFloat(entry, 5), EntryParamFloat(entry, 6), EntryParamFloat(entry, 7), tint, matrix);
  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = 1;
  // The graded quad replaces every pixel of the entry, so neither a clear nor blending is needed.
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  set.stages[0].source = trail;
  set.vertex_program = RunningVertexProgram(kColourMatrixKind);
  set.fragment_program = RunningFragmentProgram(kColourMatrixKind, 0);
  // Only a fragment list is given; the vertex list stays 0 from InitTextureStageSet, and
  // LoadParameters skips it.
  set.fragment_params = GuestPtrTo(&matrix.list[0]).address();
  RenderTargetCompositePass(grade, scratch.address());
}

// The pattern over the view with the graded image as its second layer,
// through the entry's programs.
void DrawPatternItem(const ScreenEffectEntry& entry, uint32_t pattern, uint32_t grade) {
  const float g0 = EntryParamFloat(entry, 0);
  const float gain_u = kFxPatternGainU->get() * g0;
  const float gain_v = kFxPatternGainV->get() * g0;
  const draw::PackTexture& texture = *GuestRecord<draw::PackTexture>(pattern);
  // How often the pattern repeats across the view, scaled by two constants. If both were 1, a view
  // 1280 wide over a pattern 256 texels wide would give 5.
  const float repeat_u = kFxPatternViewU->get() * score::GetViewWidth() /
                         (static_cast<float>(int16_t{texture.width}) * kFxPatternTexel->get());
  const float repeat_v = kFxPatternViewV->get() * score::GetViewHeight() /
                         (static_cast<float>(int16_t{texture.height}) * kFxPatternTexel->get());
  // Both items share one block, and the first links to the second, so the block must outlive the
  // draw call.
  GuestStackScratch items(2 * sizeof(draw::DrawItem));
  GuestPtr<draw::DrawItem> d1(items.address());
  GuestPtr<draw::DrawItem> d2(items.address() + sizeof(draw::DrawItem));
  draw::InitDrawItemFull(d1);
  draw::InitDrawItemFull(d2);
  draw::InitDrawItem(d1);
  draw::InitDrawItem(d2);
  draw::SetDrawItemSource(d1, pattern);
  draw::SetDrawItemSource(d2, grade);
  // Flags are added to those the initialisers set, not written over them.
  d1->flags = d1->flags | kPatternItemFlags;
  d2->flags = d2->flags | draw::kDrawMirrorY;  // an entry: its top row at t = 0
  d1->position[0] = score::GetViewWidth() * kDefaultAnchor->get();
  d1->position[1] = score::GetViewHeight() * kDefaultAnchor->get();
  // The cap applies to the gain alone, before the repeat is multiplied in: gain 3, cap 2 and
  // repeat 5 give 10. The pattern therefore still follows the view size once the gain is capped.
  d1->scale[0] = CappedGain(gain_u, kFxPatternCapU->get()) * repeat_u;
  d1->scale[1] = CappedGain(gain_v, kFxPatternCapV->get()) * repeat_v;
  // Only the first item is handed to the renderer; the graded image is reached through this link
  // as the second layer.
  d1->next = d2;
  glEnable(kGlVertexProgramArb);
  glBindProgramARB(kGlVertexProgramArb, entry.vertex_program);
  glEnable(kGlFragmentProgramArb);
  glBindProgramARB(kGlFragmentProgramArb, entry.fragment_programs[0]);
  draw::RenderDrawItemGeometry(d1);
  // Unbound and disabled here so that the lines drawn afterwards don't run through the entry's
  // programs.
  glBindProgramARB(kGlFragmentProgramArb, 0);
  glDisable(kGlFragmentProgramArb);
  glBindProgramARB(kGlVertexProgramArb, 0);
  glDisable(kGlVertexProgramArb);
}

}  // namespace

void DrawTrailGrade(uint32_t work, uint32_t entry_address) {
  ScreenEffectWork& area = EffectWorkAt(work);
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  const uint32_t grade = GetRenderTargetEntry(kGradeTarget);
  const uint32_t pattern = TrailPatternTexture();
  const uint32_t trail = GetRenderTargetEntry(kTrailTarget);
  ScreenEffectKindState& state = *entry.state;
  // The low two bits of the counter choose the entry: a count of 5 gives 5 & 3 = 1, hence entry 8.
  // Wrapping at 32 bits keeps the cycle intact, because 2^32 is a multiple of 4.
  const uint32_t history = GetRenderTargetEntry(kFirstHistoryTarget + (state.words[1] & 3u));
  // Copied before the trail is mixed, so the current image is already one of the four history
  // layers.
  CopyRenderTargetEntry(history, area.source_target);
  // Advancing after the copy makes the next frame overwrite the oldest of the four images.
  state.words[1] = state.words[1] + 1;
  DrawTrailIntoTarget(area, trail);
  GradeIntoTarget(entry, trail, grade);
  // The passes before this drew into entries; the pattern and the lines need the base target bound
  // again.
  RestoreBaseTarget();
  if (pattern != 0) DrawPatternItem(entry, pattern, grade);
  MarkPresented(work);
  // Drawn last so the lines lie on top, and drawn whether or not there is a pattern.
  DrawLineVertices(0, GuestPtrTo(&area.line_vertices[0]).address(), area.line_count);
}

}  // namespace korvend::screen_effects
