/*
 * Draws an objective's required and total numbers from one anchor point at its marker, fading them
 * in with a pulse kept in the caller's fields. Each running draw moves the pulse nearer to 1, and
 * a draw in any other phase resets it, so the next run fades in afresh.
 */
#include "game/objectives/objective_count_display.h"

#include "game/draw/shared_factor.h"
#include "game/math/image_constants_math.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_protocol.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_part_table.h"
#include "game/settings/option_predicates.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/guest_pointer.h"

#include <cmath>

namespace korvend::objectives {
namespace {

constexpr int32_t kCountFont = 2;
constexpr uint32_t kYellow = 0xFFFF00u;
constexpr uint32_t kWhite = 0xFFFFFFu;

struct Anchor {
  float x;
  float y;
};

Anchor FindAnchor(ObjectiveSlot& slot) {
  const uint32_t part = scene::FindSceneObjectPart(GuestPtrTo(&slot.marker), kCountAnchorPart.address());
  // The fallback is returned unshifted; only a found part gets the cell offset.
  if (part == 0u) return {(*kCountFallbackAnchor)[0], (*kCountFallbackAnchor)[1]};
  const be_f32* values = GuestRecord<be_f32>(part);
  return {values[0] - text::DrawGetCellWidth() * (*kCountAnchorOffset)[0],
          values[1] - text::DrawGetCellHeight() * (*kCountAnchorOffset)[1]};
}

}  // namespace

void DrawObjectiveCount(ObjectiveSlot& slot, const CountDisplayFields& fields) {
  // Leaves before the phase check, so the pulse keeps its value while the display is hidden.
  if (slot.markerState != 1 || settings::OptionByteTenIsFour() != 0u) return;
  if (slot.phase != kPhaseRunning) {
    fields.pulse = *math::kZero;
    return;
  }
  // Moves an eighth of the remaining gap: 0, 0.125, 0.234, 0.330, nearing 1 without passing it.
  const float pulse = std::fma(*math::kOne - fields.pulse, *kCountApproach, fields.pulse.get());
  fields.pulse = pulse;
  const double scaled = static_cast<double>(pulse * draw::GetSharedFactor() * *kCountAlphaScale);
  // A pulse of 0.5 with a shared factor of 1 gives 127.5, cut to 127, so alpha becomes 0x7F000000.
  const uint32_t alpha = (static_cast<uint32_t>(scene::TruncateToInt32(scaled)) & 0xFFu) << 24;
  // Chosen before FindAnchor, which measures text cells.
  text::DrawSelectFont(kCountFont);
  const Anchor at = FindAnchor(slot);
  text::DrawSetPenAligned(at.x, at.y);
  text::DrawSetMode(0);
  text::DrawSwapColor(alpha | kYellow);
  text::DrawSetLayerOnce(*kCountTextScale);
  text::DrawTextFormat(kCountRequiredFormat.address(), fields.required);
  text::DrawSetPenAligned(at.x, at.y);
  text::DrawSetMode(2);
  text::DrawSetLayerOnce(*kCountTextScale);
  // White while short of the goal, yellow once it is met: 3 of 5 is white, 5 of 5 yellow.
  text::DrawSwapColor(alpha | (fields.total < fields.required ? kWhite : kYellow));
  text::DrawTextFormat(kCountTotalFormat.address(), fields.total);
}

}  // namespace korvend::objectives
