/*
 * Draws the task's prompt, count panel and overlay from values the update handler has already
 * latched in the work area. The stored mode selects the prompt alone, the prompt with the panel,
 * or neither, and the overlay is drawn last in each case. Both drawing functions only read the
 * work area: the offset shifts them together, while each has its own hide bit. Their images go
 * through a ScreenItem that is refilled for each submission.
 */
#include "game/flow/timed_effect_draw.h"

#include "game/core/float_truncation.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/score/view_settings.h"
#include "game/settings/remaining_count.h"
#include "game/text/image_constants_text.h"
#include "game/ui/front_end_services.h"
#include "game/ui/option_counters.h"
#include "game/ui/shared_overlay_object.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::flow {
namespace {

constexpr int32_t kGameplayMode = 7;
constexpr int32_t kPlayStep = 10;
constexpr uint32_t kAnyPlayer = static_cast<uint32_t>(-1);
constexpr int32_t kMaxShownCount = 99;
constexpr int32_t kOptionPrompt = 0;
constexpr int32_t kOptionPlayPrompt = 1;
constexpr uint32_t kQueryHidesPrompt = 2;

bool IsPromptMode(int32_t mode) { return (mode >= 3 && mode <= 5) || mode == 13; }

// An item on the caller's guest stack, cleared and set for a panel or
// prompt image at (x, y).
class ScreenItem {
 public:
  ScreenItem() : scratch_(sizeof(draw::DrawItem)), item_(scratch_.address()) {}

  // The item is cleared on every call, so a colour or other field has to be set after Set, not
  // before. The returned pointer is the same each time, and the next Set overwrites what it points
  // to.
  GuestPtr<draw::DrawItem> Set(uint32_t image, float x, float y, uint32_t flags) {
    draw::InitDrawItem(item_);
    draw::DrawItem& item = *item_;
    item.image_id = image;
    item.position[0] = x;
    item.position[1] = y;
    item.flags = flags;
    item.layer = kPromptItemLayer.value();
    return item_;
  }
  GuestPtr<draw::DrawItem> get() const { return item_; }

 private:
  // Must stay declared before item_, which is initialised from its address.
  GuestStackScratch scratch_;
  GuestPtr<draw::DrawItem> item_;
};

// The cap of 99 keeps a number within the two digits that NumberWidth and DigitCount allow for.
int32_t ShownCount(int32_t count) { return std::min(count, kMaxShownCount); }
// A hook that still holds ReturnZero yields 0, which for the third count leaves the panel with its
// first number only.
int32_t HookCount(uint32_t hook) { return ShownCount(CallGuest<int32_t>(hook, kAnyPlayer)); }
int32_t NumberWidth(int32_t value, int32_t digit_width) { return value < 10 ? digit_width : 2 * digit_width; }
int32_t DigitCount(int32_t value) { return value >= 10 ? 2 : 1; }

void DrawNumber(ScreenItem& item, int32_t value, float x, float y, int32_t digit_width) {
  draw::DrawFormattedItem(item.Set(0, x, y, kPanelItemFlags), value, kCountNumberFormat.address(), digit_width,
                          GuestPtr<be_u32>(CountDigitImageTable.address()));
}

}  // namespace

void TimedEffectTaskDraw(TimedEffectWorkPtr work) {
  const float cx = math::kCentringFactor.value() * score::GetViewWidth();
  const int32_t mode = work->mode;
  if (IsPromptMode(mode)) {
    if (player::PlayerFlagWordClearOf40(-1) == 0 && ui::FrontEndManagerIsListed() == 0) {
      // Forced here, so a query result of 2 still draws its image; the gameplay call below passes
      // 0 and draws nothing for that result.
      DrawPulsingPrompt(work, cx, kPromptHeight.value(), kOptionPrompt, 1);
    }
  } else if (mode == kGameplayMode) {
    if (GetGameStep() == kPlayStep && player::PlayerFlagWordHas6(-1) != 0 && player::PlayerGetModeSign() == 0) {
      DrawPulsingPrompt(work, cx, kPlayPromptHeight.value(), kOptionPlayPrompt, 0);
      DrawCountPanel(work, cx, kCountPanelHeight.value());
    }
  }
  ui::DrawSharedOverlayObject();
}

void DrawPulsingPrompt(TimedEffectWorkPtr w, float x, float y, int32_t option, uint8_t force) {
  const TimedEffectWork& work = *w;
  const uint32_t q = settings::QueryRemainingCount(kAnyPlayer, static_cast<uint32_t>(option));
  ScreenItem item;
  draw::InitDrawItemFull(item.get());
  // The product is formed unsigned so that a large counter wraps instead of overflowing a signed
  // value.
  const auto steps = static_cast<int32_t>(4u * static_cast<uint32_t>(work.pulse_counter.get()));
  const float v = static_cast<float>(steps) * kPulseRate.value();
  const double s = std::sin(static_cast<double>(v));
  if ((work.hide_bits & kHidePrompt) != 0u || (q == kQueryHidesPrompt && force == 0)) return;
  // The absolute value gives two peaks per sine period and keeps the alpha from going negative.
  // The scale has to keep it within 255, because the shift into the top byte drops higher bits.
  const float alpha = static_cast<float>(std::fabs(s) * kAlphaScale.value());
  const auto alpha_byte = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(alpha));
  const GuestPtr<draw::DrawItem> prompt =
      item.Set((*PromptImageTable)[q], x + work.offset_x, y + work.offset_y, kPromptItemFlags);
  // Only the alpha changes and the colour stays white: an alpha of 128 gives 0x80FFFFFF.
  prompt->colour = (alpha_byte << 24) | 0x00FFFFFFu;
  draw::SubmitDrawItem(prompt);
}

void DrawCountPanel(TimedEffectWorkPtr w, float x, float y) {
  const TimedEffectWork& work = *w;
  // Label and digits advance by slightly less than their image widths, which draws neighbours
  // closer together.
  const int32_t label_width = draw::GetImageEntryWidth(kCountLabelImage) - 2;
  const int32_t digit_width = draw::GetImageEntryWidth(kCountDigitImage) - 3;
  float px = x + work.offset_x;
  const float py = y + work.offset_y;
  if ((work.hide_bits & kHideCountPanel) != 0u) return;
  ScreenItem item;
  if (ui::OptionByteZeroEqualsFour() != 0) {
    // This label is placed at px itself; the shift by half the width applies only to the counted
    // layout.
    draw::SubmitDrawItem(item.Set(kUnlimitedLabelImage, px, py, kPromptItemFlags));
    return;
  }
  const int32_t a = ShownCount(settings::GetRemainingCount());
  const int32_t b = HookCount(CountPanelSecondCountHook->get());
  const int32_t c = HookCount(CountPanelThirdCountHook->get());
  const int32_t a_width = NumberWidth(a, digit_width);
  // The total must match the advances below or the panel sits off centre. With label 60, digit 12
  // and a = 5, c = 0 gives 60 + 12 + 24 = 96, a start 48 left of centre; b = 3 and c = 12 give 60
  // + 12 + 3 * 12 + 44 = 152.
  const int32_t total = c <= 0 ? label_width + a_width + 24
                               : label_width + a_width + (DigitCount(b) + DigitCount(c)) * digit_width + 44;
  px -= static_cast<float>(total / 2);
  draw::SubmitDrawItem(item.Set(kCountLabelImage, px, py - text::kTabAdvanceScale.value(), kPanelItemFlags));
  // From here px is the running left edge; the gaps before the numbers are added in the calls and
  // not kept in it.
  px += static_cast<float>(label_width);
  DrawNumber(item, a, px + kCountPanelFirstGap.value(), py, digit_width);
  // The third count alone decides whether the second part appears, as in the choice of total
  // above; a positive second count by itself shows nothing.
  if (c <= 0) return;
  const float second_gap = kPointMaxLength.value();
  px += static_cast<float>(a_width + 24);
  DrawNumber(item, b, px + second_gap, py, digit_width);
  px += static_cast<float>(NumberWidth(b, digit_width) + 10);
  draw::SubmitDrawItem(item.Set(kCountSeparatorImage, px, py, kPanelItemFlags));
  DrawNumber(item, c, px + second_gap, py, digit_width);
}

}  // namespace korvend::flow
