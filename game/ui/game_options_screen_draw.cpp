// The game options screen's draw: each row's label and value text down the
// list panel, the rows past the row count dimmed, the value in green at the
// row's default, and the arrows around the cursor row's value.

#include "game/core/system_state.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kGameOptionsFont = 5;
constexpr int32_t kCursorMarker = 1;

constexpr uint32_t kSpriteFlags = 8;

}  // namespace

void DrawGameOptionsSprite(uint32_t image, float x, float y) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  // The fields are filled after both init calls, which could otherwise overwrite them.
  item->image_id = image;
  item->flags = kSpriteFlags;
  item->scale[0] = *kOptionsImageScale;
  item->scale[1] = *kOptionsImageScale;
  item->layer = *kMenuLayer;
  item->position[0] = x;
  item->position[1] = y;
  draw::SubmitDrawItem(item);
}

void GameOptionsScreenDraw(GameOptionsScreenPtr screen) {
  const UiPanelPtr list = GameOptionsList(screen);
  UiPanelRefresh(GameOptionsFrame(screen));
  UiPanelRefresh(list);
  UiArrowPairDraw(GameOptionsArrows(screen));
  if (UiPanelIsOpen(GameOptionsFrame(screen)) != 0u) {
    const OptionsPoint at = OptionsPanelPoint(GameOptionsFrame(screen), kMenuHeaderPart.address());
    DrawGameOptionsSprite(kGameOptionsFrameSprite, at.x, at.y);
  }
  // The two panels are tested apart, so the frame picture can show without the list. With the list
  // closed, no row is drawn and the arrows are not placed.
  if (UiPanelIsOpen(list) == 0u) return;
  // Selected before the cell height is read, since the row spacing follows from the font: row 3
  // lies 3 * (height + two) below row 0.
  SelectOptionsFont(kGameOptionsFont);
  const float height = text::DrawGetCellHeight();
  const float two = *scene::kHermiteTwo;
  const float step = height + two;
  const OptionsPoint labels = OptionsPanelPoint(list, kSettingsLabelPart.address());
  const OptionsPoint values = OptionsPanelPoint(list, kSettingsValuePart.address());
  const int32_t count = screen->screen.vertical_max;
  const int32_t cursor = screen->screen.vertical_cursor;
  // Both stay 0 when the cursor is on none of the rows, and the arrows are then placed with no
  // text.
  uint32_t cursor_text = 0;
  float cursor_y = 0.0f;
  float offset = *math::kZero;
  for (int32_t row = 0; row < kGameOptionRowCount; ++row, offset += step) {
    const float y = labels.y + offset;
    if (row == cursor) UiPanelDrawAtPoint(list, y, height, kOptionsHighlightDepth, kCursorMarker);
    // Despite its name, count is the index of the last selectable row: at 13 no row is dimmed, at
    // 11 rows 12 and 13 would be.
    const float factor = row > count ? float(*kOptionsDimmedAlpha) : float(*kOptionsNormalAlpha);
    // The label part's alpha serves the value text as well, so both fade together; a part alpha of
    // 0.5 halves the result.
    const float alpha = factor * labels.alpha * float(*kOptionsAlphaScale);
    text::DrawSwapColor(ColourWithAlpha(kOpaqueWhite, alpha));
    text::DrawSetPen(labels.x, y);
    DrawOptionsText(kOptionsLabelFormat.address(), GameOptionLabelText(row));
    const int32_t value = screen->values[row];
    const int32_t id = GameOptionValueText(row, value);
    // Compared with the table's default and not the clamped one: a row with default 2 but locked
    // to 1 shows its 1 in white.
    const bool at_default = value == (*GameOptionDefaults)[static_cast<size_t>(row)];
    text::DrawSwapColor(ColourWithAlpha(at_default ? kSettingsDefaultColour : kOpaqueWhite, alpha));
    text::DrawSetPen(values.x, y);
    DrawOptionsText(kOptionsValueFormat.address(), id);
    // Puts the colour back after each row, so the next row's cursor marker and whatever is drawn
    // after the loop do not inherit a dimmed or green one.
    text::DrawSwapColor(kOpaqueWhite);
    if (row == cursor) {
      // Kept for the call after the loop, which places the arrows by the cursor row's text and
      // height.
      cursor_text = core::GetLocalizedText(id);
      cursor_y = y;
    }
  }
  PlaceOptionsArrows(GameOptionsArrows(screen), values.x, cursor_y + two, cursor_text);
}

}  // namespace korvend::ui
