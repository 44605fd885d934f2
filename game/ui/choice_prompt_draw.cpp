// The choice menu's draw: its panel, then the three answers one below the
// other in white, the cursor's line with the panel's highlight.

#include "game/core/system_state.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/choice_prompt.h"
#include "game/ui/image_constants_prompt.h"
#include "game/ui/panel_points.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kFont = 5;
constexpr int32_t kFirstLineText = 492;
constexpr int32_t kHighlightDepth = 13;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

using Point = UiPoint;

Point PanelPoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *kChoicePointPreset); }

}  // namespace

void ChoiceMenuDraw(ChoiceMenuPtr menu) {
  const UiPanelPtr panel = MenuPanel(menu);
  UiPanelRefresh(panel);
  // The refresh above runs in any case; a panel that is not open gets no lines.
  if (UiPanelIsOpen(panel) == 0u) return;
  // The two points are mixed: p gives the lines their y, q gives the text its x.
  const Point p = PanelPoint(panel, kChoiceLinePart.address());
  const Point q = PanelPoint(panel, kChoiceTextPart.address());
  text::DrawSelectFont(kFont);
  text::DrawSetLayer(*kChoiceTextScale);
  // Read after the font and scale are set, so that the line step fits the text drawn.
  const float height = text::DrawGetCellHeight();
  const float step = height + float(*kChoiceLineSpacing);
  // The first line starts at the preset offset; the others follow at one and two steps below it.
  float u = *kChoicePointPreset;
  for (int32_t line = 0; line <= kChoiceLastLine; ++line) {
    text::DrawSwapColor(kWhite);
    if (menu->cursor == line) UiPanelDrawAtPoint(panel, p.y + u, height, kHighlightDepth, 0);
    text::DrawSetPen(q.x, p.y + u);
    text::DrawTextFormat(kChoiceLineFormat.address(),
                         text::FormatArg::String(core::GetLocalizedText(kFirstLineText + line)));
    u += step;
  }
}

}  // namespace korvend::ui
