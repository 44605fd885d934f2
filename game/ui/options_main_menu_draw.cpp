// The options main menu's draw: the menu picture on the frame panel, then
// the item labels down the list panel with a gap before item 3, the
// highlight on the cursor item and the items out of reach dimmed.

#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kPictureFlags = 8;
// Items from this index on stand one extra row lower.
constexpr int32_t kFirstItemAfterGap = 3;

void DrawPicture(UiPanelPtr frame) {
  if (UiPanelIsOpen(frame) == 0u) return;
  const OptionsPoint at = OptionsPanelPoint(frame, kMenuHeaderPart.address());
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  // The item lies in scratch memory, so both initialisers run before the fields are set; run
  // later, they could overwrite them.
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  item->image_id = kOptionsMenuImage;
  item->flags = kPictureFlags;
  item->scale[0] = *kOptionsImageScale;
  item->scale[1] = *kOptionsImageScale;
  item->layer = *kMenuLayer;
  item->position[0] = at.x;
  item->position[1] = at.y;
  draw::SubmitDrawItem(item);
}

}  // namespace

void OptionsMainMenuDraw(OptionsMainMenuPtr menu) {
  const UiPanelPtr frame = OptionsMenuFrame(menu);
  const UiPanelPtr list = OptionsMenuList(menu);
  // Both panels are refreshed before their points are read below.
  UiPanelRefresh(frame);
  UiPanelRefresh(list);
  DrawPicture(frame);
  if (UiPanelIsOpen(list) == 0u) return;
  // The rows part gives the height of the first line and the alpha, while the column part gives
  // only the x of the labels.
  const OptionsPoint rows = OptionsPanelPoint(list, kMenuListRowPart.address());
  const OptionsPoint column = OptionsPanelPoint(list, kMenuListColumnPart.address());
  SelectOptionsFont(kOptionsMenuFont);
  // Replaces the layer that SelectOptionsFont has just set, so it has to come after that call.
  text::DrawSetLayer(*kMenuLayer);
  const float height = text::DrawGetCellHeight();
  const float step = height + float(*kOptionsLineGap);
  const bool full = FrontEndManagerIsListed() != 0u;
  // Despite its name this is the index of the last item in reach, which the menu's run step lowers
  // to 2 when no user is signed in.
  const int32_t count = menu->screen.vertical_max;
  for (int32_t item = 0; item <= kOptionsMenuLastItem; ++item) {
    // The short menu stops after its last item. The full menu goes on to item 4 and dims what lies
    // past the limit.
    if (!full && item > count) break;
    // With a step of 24, item 2 stands 48 below the first row and item 3 stands 72 + 24 = 96 below
    // it.
    const float gap = item >= kFirstItemAfterGap ? step : 0.0f;
    const float y = rows.y + static_cast<float>(item) * step + gap;
    if (item == menu->screen.vertical_cursor) UiPanelDrawAtPoint(list, y, height, kOptionsHighlightDepth, 0);
    const float factor = item > count ? float(*kOptionsDimmedAlpha) : float(*kOptionsNormalAlpha);
    // ColourWithAlpha keeps only the low byte, so the product has to stay below 256 or the label
    // turns faint instead of opaque.
    text::DrawSwapColor(ColourWithAlpha(kOpaqueWhite, rows.alpha * factor * float(*kOptionsAlphaScale)));
    text::DrawSetPen(column.x, y);
    DrawOptionsText(kOptionsLabelFormat.address(), kOptionsMenuFirstLabel + item);
  }
  text::DrawSwapColor(kOpaqueWhite);
}

}  // namespace korvend::ui
