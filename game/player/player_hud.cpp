/*
 * Draws the record's display parts, then its icons and numbers once display_level is 0 or less.
 * The parts are scene objects and take the shared factor as alpha; the icons and numbers are draw
 * items and take it in their colour, so both fade together. One HudItem serves a whole DrawStatus
 * call and is set up afresh for each submission.
 */
#include "game/player/player_hud.h"

#include "game/core/float_truncation.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/draw/shared_factor.h"
#include "game/player/image_constants_player_display.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/scene_object.h"
#include "game/settings/option_predicates.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

namespace korvend::player {
namespace {

constexpr int kDisplayParts = 13;
constexpr uint32_t kHudItemFlags = 4;
constexpr uint32_t kLivesTimesImage = 0x00020260;
constexpr int32_t kLivesAdvance = 27;
constexpr int32_t kEnergyAdvance = -22;
constexpr int32_t kLivesInARow = 3;

struct IconSet {
  uint32_t type_icon;
  uint32_t frame;
  const ImageConstant<std::array<be_u32, kVariantIcons>>* variants;
};

IconSet IconSetOf(int32_t type) {
  if (type == 2) return {0x000200F5, 0x0002029F, &kVariantIconsTypeTwo};
  if (type == 3) return {0x000200F6, 0x000202A0, &kVariantIconsTypeThree};
  return {0x00020219, 0x0002029E, &kVariantIconsOther};
}

// The roster's variants run 0..15; any other value wraps into the table.
uint32_t VariantIcon(const IconSet& set, int32_t variant) {
  // The cast comes before the remainder because a signed -1 % 16 is -1, outside the table;
  // unsigned, it lands on 15.
  return (**set.variants)[static_cast<uint32_t>(variant) % kVariantIcons];
}

class HudItem {
 public:
  HudItem() : scratch_(sizeof(draw::DrawItem)), item_(scratch_.address()) {}

  // Places a fresh item of the display at `place`.
  GuestPtr<draw::DrawItem> At(const ScreenPoint& place, float dx = 0.0f) {
    // The item is reused, so this has to come first: without it the factor would be applied to an
    // already scaled colour.
    draw::InitDrawItem(item_);
    item_->flags = kHudItemFlags;
    item_->layer = *kHudLayer;
    item_->position[0] = place[0] + dx;
    item_->position[1] = place[1];
    item_->colour = draw::ApplySharedFactor(item_->colour);
    return item_;
  }
  void Image(const ScreenPoint& place, uint32_t image, float dx = 0.0f) {
    At(place, dx)->image_id = image;
    draw::SubmitDrawItem(item_);
  }
  void Number(const ScreenPoint& place, int32_t value, int32_t advance) {
    draw::DrawFormattedItem(At(place), value, kDisplayNumberFormat.address(), advance,
                            GuestPtr<be_u32>(kDisplayDigits.address()));
  }

 private:
  GuestStackScratch scratch_;
  GuestPtr<draw::DrawItem> item_;
};

void DrawParts(PlayerRecord& r) {
  for (int i = 0; i < kDisplayParts; ++i) {
    PartSlot& slot = r.slots[i];
    // At a display_level of 5 the parts of level 5 and up are drawn; as it falls toward 0, those
    // of lower level join them.
    if (slot.level < r.display_level) continue;
    const scene::SceneHandlePtr handle(GuestPtrTo(&slot.handle).address());
    scene::SetSceneObjectAlpha(handle, draw::GetSharedFactor());
    scene::DrawSceneObject(handle);
  }
}

void DrawLives(PlayerRecord& r, HudItem& hud, uint32_t icon) {
  // count_a includes the life in use, so 3 shows two icons; the floor of 0 covers a record with
  // none left.
  const int32_t n = r.count_a - 1 < 0 ? 0 : r.count_a - 1;
  if (ui::FrontEndModeIsOneOrThree() != 0) {
    hud.Image(*kHudFrontEndLifePlace, icon);
  } else if (n < kLivesInARow) {
    for (int32_t k = 0; k < n; ++k) hud.Image(*kHudLivesRowPlace, icon, *kHudLivesRowStep * static_cast<float>(k));
  } else {
    // From three spare lives on, one icon, the times image and the number replace the row: a
    // count_a of 4 shows 3.
    hud.Image((*kHudLivesCountPlaces)[0], icon);
    hud.Image((*kHudLivesCountPlaces)[1], kLivesTimesImage);
    hud.Number((*kHudLivesCountPlaces)[2], n, kLivesAdvance);
  }
}

// The shown energy's share of the maximum, scaled; 0 with no maximum.
int32_t EnergyNumber(const PlayerRecord& r) {
  if (r.meter_max == 0) return 0;
  const float share = *kEnergyDisplayScale * static_cast<float>(r.meter_shown) / static_cast<float>(r.meter_max);
  // Truncation does not round up: with a scale of 100, 199 of 200 gives 99.5 and shows 99.
  return core::TruncateSaturating<int32_t>(share);
}

void DrawStatus(PlayerRecord& r) {
  const IconSet set = IconSetOf(scene::GetModelInstanceType(GuestPtr<scene::ModelInstance>(r.model_instance)));
  HudItem hud;
  hud.Image(*kHudTypeIconPlace, set.type_icon);
  hud.Image(*kHudFramePlace, set.frame);
  DrawLives(r, hud, VariantIcon(set, r.variant));
  hud.Number(*kHudEnergyPlace, EnergyNumber(r), kEnergyAdvance);
}

}  // namespace

void DrawPlayerHud(RecordPtr record) {
  // This option hides the parts as well as the status.
  if (settings::OptionByteTenIsFour() != 0) return;
  PlayerRecord& r = *record;
  DrawParts(r);
  if (r.display_level <= 0) DrawStatus(r);
}

}  // namespace korvend::player
