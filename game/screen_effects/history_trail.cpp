/*
 * Keeps a ring of the last four source images and blends them over the frame. A counter in the
 * kind's state picks the slot to overwrite, so the ring lives on between calls. The quad is then
 * filled from the work area, the entry's parameters and the base size, and drawn.
 */
#include "game/screen_effects/history_trail.h"

#include "game/screen_effects/effect_entry.h"
#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/screen_effects/trail_quad.h"
#include "game/ui/display_metrics.h"

namespace korvend::screen_effects {
namespace {

constexpr int kTrailParams = 4;  // P4..P7

}  // namespace

void DrawHistoryTrail(uint32_t work, uint32_t entry_address) {
  const ScreenEffectWork& area = EffectWorkAt(work);
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  const uint32_t base = GetBaseRenderTarget();
  ScreenEffectKindState& state = *entry.state;
  // The slot comes from the count before it is raised: a count of 6 gives slot 2, the third
  // history entry, and the next call takes slot 3.
  const uint32_t slot = state.words[1] & 3u;
  state.words[1] = state.words[1] + 1;
  const uint32_t history = GetRenderTargetEntry(kFirstHistoryTarget + slot);
  TrailQuad quad{};
  if (base != 0) {
    quad.width = static_cast<float>(uint32_t{RenderTargetEntryAt(base).width});
    quad.height = static_cast<float>(uint32_t{RenderTargetEntryAt(base).height});
  } else {
    quad.width = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewWidth));
    quad.height = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewHeight));
  }
  // The copy comes before the draw, so the newest history entry already holds this frame's source.
  CopyRenderTargetEntry(history, area.source_target);
  quad.source = area.source_target;
  quad.pattern = TrailPatternTexture();
  // The built-in vertex program passes coordinates for the enabled unit 0
  // only: kind 9's own passes all six.
  quad.vertex_program = area.vertex_programs[kHistoryKind];
  quad.fragment_program = area.fragment_programs[kHistoryKind][0];
  quad.params = EntryParamAddress(entry, kTrailParams);
  quad.inset = gTrailStep->get();
  DrawTrailQuad(quad);
  MarkPresented(work);
}

}  // namespace korvend::screen_effects
