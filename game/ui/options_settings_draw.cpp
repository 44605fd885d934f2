// The settings screen's draw: each row's label and value text down the
// panel, the value in the highlight colour at the row's default, the rows
// out of reach dimmed with the blank text, the user row left empty without
// a signed-in user, and the arrows around the cursor row's value.

#include "game/core/system_state.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/services/profile_service.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/math/image_constants_math.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/options_settings.h"
#include "game/ui/ui_text_members.h"

namespace korvend::ui {
namespace {

constexpr int32_t kSettingsFont = 5;
constexpr int32_t kCursorMarker = 2;

}  // namespace

void OptionsSettingsDraw(OptionsSettingsPtr screen) {
  const UiPanelPtr panel = SettingsPanel(screen);
  UiPanelRefresh(panel);
  // Comes before PlaceOptionsArrows at the end of this method, so the arrows are drawn as an
  // earlier draw placed them.
  UiArrowPairDraw(SettingsArrows(screen));
  // Must precede the height query, since the cell height belongs to the selected font.
  SelectOptionsFont(kSettingsFont);
  const float height = text::DrawGetCellHeight();
  const float two = *scene::kHermiteTwo;
  // With a cell height of 20 the rows lie 22 apart, so row 3 starts 66 below the label part.
  const float step = height + two;
  if (UiPanelIsOpen(panel) == 0u) return;
  const OptionsPoint labels = OptionsPanelPoint(panel, kSettingsLabelPart.address());
  const OptionsPoint values = OptionsPanelPoint(panel, kSettingsValuePart.address());
  const bool signed_in = services::IsActiveUserSignedIn() != 0u;
  const int32_t reach = screen->screen.vertical_max;
  const int32_t cursor = screen->screen.vertical_cursor;
  // Both stay 0 if the cursor row is the user row and gets skipped.
  uint32_t cursor_text = 0;
  float cursor_y = 0.0f;
  float offset = *math::kZero;
  // The offset advances in the loop header, so the skipped user row still takes up its space and
  // the rows below do not move up.
  for (int32_t row = 0; row < kSettingsRowCount; ++row, offset += step) {
    const float y = labels.y + offset;
    if (row == kSettingsUserRow && !signed_in) continue;
    if (row == cursor) UiPanelDrawAtPoint(panel, y, height, kOptionsHighlightDepth, kCursorMarker);
    // Compares with the limit set at open: with a limit of 7, only row 8 is dimmed.
    const bool out_of_reach = row > reach;
    const float factor = out_of_reach ? float(*kOptionsDimmedAlpha) : float(*math::kOne);
    // The label part's alpha also serves the value text, so both fade together.
    const float alpha = factor * labels.alpha * float(*kOptionsAlphaScale);
    text::DrawSwapColor(ColourWithAlpha(kOpaqueWhite, alpha));
    text::DrawSetPen(labels.x, y);
    DrawOptionsText(kOptionsLabelFormat.address(), SettingsLabelText(row));
    text::DrawSetPen(values.x, y);
    const int32_t value = screen->values[row];
    const int32_t id = out_of_reach ? kSettingsBlankText : SettingsValueText(row, value);
    // The blank-text test keeps a value outside the row's range from ever getting the default
    // colour.
    const bool at_default = !out_of_reach && id != kSettingsBlankText &&
                            value == (*SettingsRowDefault)[static_cast<size_t>(row)];
    text::DrawSwapColor(ColourWithAlpha(at_default ? kSettingsDefaultColour : kOpaqueWhite, alpha));
    const uint32_t words = core::GetLocalizedText(id);
    DrawOptionsText(kOptionsValueFormat.address(), id);
    // Puts the colour back to white, so the highlight colour does not carry over into what is
    // drawn next.
    text::DrawSwapColor(kOpaqueWhite);
    if (row == cursor) {
      // The arrows are placed by the value's text, so the cursor row's words are kept until the
      // loop ends.
      cursor_text = words;
      cursor_y = y;
    }
  }
  PlaceOptionsArrows(SettingsArrows(screen), values.x, cursor_y + two, cursor_text);
}

}  // namespace korvend::ui
