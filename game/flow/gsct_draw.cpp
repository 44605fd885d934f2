// The decision screen's draw: its objects, the player's value and the
// score-board statistic placed by parts of slot 1's object, and the caption
// while that object loops.

#include "game/core/float_truncation.h"
#include "game/core/system_state.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/flow/gsct_task.h"
#include "game/flow/image_constants_game_state.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/score/record_accessors.h"
#include "game/score/record_accessors.h"
#include "game/settings/image_constants_settings.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/guest_thread.h"
#include "generated/default/record_layout.h"

namespace korvend::flow {
namespace {

constexpr int32_t kFadeInDelayFrames = 10;
constexpr int32_t kFallbackNumberWidth = 19;
constexpr uint32_t kNumberItemFlags = 4;
constexpr int32_t kCaptionFont = 5;
constexpr int32_t kCaptionText = 0;
constexpr uint32_t kWhite = 0x00FFFFFFu;
// The frame object's state while it loops.
constexpr int32_t kFrameLooping = 1;

float ClampToUnit(float a) {
  if (a < 0.0f) return math::kZero.value();
  if (a >= math::kOne.value()) return math::kOne.value();
  return a;
}

// The scaled alpha is truncated, not rounded, before it moves to the top byte: 128 gives
// 0x80FFFFFF.
uint32_t ColourWithAlpha(float alpha) {
  const auto byte = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(alpha * kAlphaScale.value()));
  return (byte << 24) | kWhite;
}

// A found part: the values of its record, from its x and y on.
struct PartValues {
  be_f32 x;
  be_f32 y;
  uint8_t pad_08[8];
  be_f32 alpha;  // +16
};
KORVEND_RECORD_SIZE(PartValues, 20);
KORVEND_FIELD_AT(PartValues, alpha, 16);

// The result points into the guest record itself, so it shows the part's present values; it is
// null when the lookup finds no part.
const PartValues* Part(scene::SceneHandlePtr handle, uint32_t name) {
  const uint32_t part = scene::FindSceneObjectPart(handle, name);
  return part != 0 ? GuestRecord<PartValues>(part) : nullptr;
}

}  // namespace

// Opacity moves by c per frame. Before the decision it is held at 0 through frame 10 and then
// rises: frame 12 gives 2c. Slot 9 restarts the frame count when the decision falls, so the
// fade-out starts from 1 at frame 0 and goes down by c per frame until the clamp holds it at 0.
float GsctScreenAlpha(const GsctWork& work) {
  const float c = settings::kSoundLevelScale.value();
  const auto frames = static_cast<float>(work.frame_count.get());
  if (work.phase == kGsctDecided) return ClampToUnit(math::kOne.value() - frames * c);
  return ClampToUnit(c * static_cast<float>(work.frame_count - kFadeInDelayFrames));
}

// The number spans the gap between two parts: the second gives the position, and the x distance to
// the first gives the width. With first x 300.5 and second x 250, the width is 50.
GsctNumberPlace PlaceGsctNumber(scene::SceneHandlePtr frame, uint32_t first_name, uint32_t second_name) {
  const PartValues* first = Part(frame, first_name);
  const PartValues* second = Part(frame, second_name);
  if (first != nullptr && second != nullptr) {
    return {second->x, second->y, core::TruncateSaturating<int32_t>(first->x - second->x)};
  }
  // With either part missing, the width is 19 and y is 0. Only the first part can still supply x;
  // a lone second part is ignored.
  const float zero = math::kZero.value();
  return {first != nullptr ? first->x.get() : zero, zero, kFallbackNumberWidth};
}

namespace {

void DrawNumber(GuestPtr<draw::DrawItem> item, const GsctNumberPlace& place, uint32_t colour, int32_t value,
                uint32_t format) {
  draw::InitDrawItem(item);
  item->position[0] = place.x;
  item->position[1] = place.y;
  item->colour = colour;
  item->flags = kNumberItemFlags;
  item->layer = kPointMaxLength.value();
  draw::DrawFormattedItem(item, value, format, place.width, GuestPtr<be_u32>(DecisionDigitImageTable.address()));
}

// The colour stays as set for whatever the text layer draws next.
void DrawCaption(scene::SceneHandlePtr frame) {
  const PartValues* part = Part(frame, kCaptionPart.address());
  if (part == nullptr) return;
  text::DrawSelectFont(kCaptionFont);
  text::DrawSetLayerOnce(kPointMaxLength.value());
  // The caption takes its opacity from its own part, so it follows the object's animation and not
  // GsctScreenAlpha.
  text::DrawSwapColor(ColourWithAlpha(part->alpha));
  text::DrawSetPen(part->x, part->y);
  text::DrawTextFormat(kCaptionFormat.address(), text::FormatArg::String(kCaptionPrefix.address()),
                       text::FormatArg::String(core::GetLocalizedText(kCaptionText)));
}

}  // namespace

void GsctTaskDraw(GsctWorkPtr w) {
  GsctWork& work = *w;
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  // The item lives in the scratch area, which has to stay in scope until both numbers are drawn.
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  DrawSequenceSlots(work.slots.data(), kGsctSlotCount);

  const uint32_t colour = ColourWithAlpha(GsctScreenAlpha(work));
  const scene::SceneHandlePtr frame = SlotHandle(work.slots[1]);
  const int32_t player = player::PlayerGetId();
  DrawNumber(item, PlaceGsctNumber(frame, kValueRightPart.address(), kValueLeftPart.address()), colour,
             score::GetPlayerBlockTens(player), kDecisionValueFormat.address());
  DrawNumber(item, PlaceGsctNumber(frame, kStatRightPart.address(), kStatLeftPart.address()), colour,
             score::GetScoreBoardStatB(player), kCountNumberFormat.address());
  // Slot 1 enters state 1 as soon as its object is created and leaves it on the decision, so the
  // caption can show during the intro too and stops when the outro starts.
  if (work.slots[1].state == kFrameLooping) DrawCaption(frame);
}

}  // namespace korvend::flow
