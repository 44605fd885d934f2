// The pause window's draw: while its panel is open, the enabled items down
// the column from the first line (the last item on the last line), the
// marker on the cursor's item.

#include "game/core/system_state.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_pause.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/pause_menu.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::ui {
namespace {

constexpr int32_t kPauseFont = 5;
constexpr int32_t kMarkerVariant = 0;
// The text ids stand in item order, so one index serves this table, the window's disabled flags
// and its cursor; reordering one means reordering all three.
constexpr std::array<int32_t, kPauseItemCount> kItemTexts = {328, 323, 322, 318, 320, 329};

struct Anchor {
  float x;
  float y;
};

// The call writes through a guest pointer, so three floats of guest scratch stand in for a local.
// They are zeroed first, so whatever the call leaves unwritten reads as 0, and the third is
// dropped.
Anchor PanelAnchor(UiPanelPtr panel, uint32_t part) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> point(scratch.address());
  for (int i = 0; i < 3; ++i) point.get()[i] = 0.0f;
  UiPanelGetPoint(panel, point, part);
  return {point.get()[0], point.get()[1]};
}

}  // namespace

void PauseWindowDraw(PauseWindowPtr window) {
  const UiPanelPtr panel = PauseWindowPanel(window);
  UiPanelRefresh(panel);
  if (UiPanelIsOpen(panel) == 0u) return;
  const Anchor first = PanelAnchor(panel, kPauseFirstLinePart.address());
  const Anchor last = PanelAnchor(panel, kPauseLastLinePart.address());
  const Anchor column = PanelAnchor(panel, kPauseColumnPart.address());
  text::DrawSelectFont(kPauseFont);
  const float scale = *kPauseTextScale;
  text::DrawSetLayer(scale);
  const float spacing = *kPauseLineSpacing;
  for (int32_t item = 0; item < kPauseItemCount; ++item) {
    if (window->disabled[item] != 0) continue;
    // An item keeps the place of its index, so a disabled one leaves a gap. With a first line at
    // 100 and a spacing of 30, item 3 stands at 190 whether or not item 2 is shown. Only the last
    // item is placed from its own anchor, raised by the text scale.
    const float y = item == kPauseItemCount - 1 ? last.y - scale : first.y + static_cast<float>(item) * spacing;
    text::DrawSwapColor(kOpaqueWhite);
    if (item == window->cursor) {
      UiPanelDrawAtPoint(panel, y, text::DrawGetCellHeight(), kOptionsHighlightDepth, kMarkerVariant);
    }
    text::DrawSetPen(column.x, y);
    const uint32_t label = core::GetLocalizedText(kItemTexts[static_cast<size_t>(item)]);
    if (label) text::DrawTextFormat(kPauseItemFormat.address(), text::FormatArg::String(label));
  }
}

}  // namespace korvend::ui
