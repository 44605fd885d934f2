// The draw steps of the two menu screens: the header image on the header
// panel, then the row labels down the list panel with the highlight on the
// cursor row and the marker beside the row that has something new.

#include "game/core/system_state.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_block.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/front_end_menu_screen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/panel_points.h"
#include "game/ui/result_record.h"
#include "game/ui/ui_text_members.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kHeaderItemFlags = 8;
constexpr int32_t kMenuLabelTexts[] = {312, 313, 314, 316, 318, 320, 322, kNoText, 324};
constexpr int32_t kSubMenuFirstLabel = 403;
constexpr int32_t kMenuMarkerRow = 1;

using Point = UiPoint;

Point PanelPoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *math::kZero); }

void DrawHeader(UiPanelPtr header, uint32_t image) {
  if (UiPanelIsOpen(header) == 0u) return;
  const Point at = PanelPoint(header, kMenuHeaderPart.address());
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  item->image_id = image;
  item->flags = kHeaderItemFlags;
  item->layer = *kMenuLayer;
  item->position[0] = at.x;
  item->position[1] = at.y;
  draw::SubmitDrawItem(item);
}

void DrawLabel(int32_t text_id, float x, float y) {
  text::DrawSwapColor(kOpaqueWhite);
  text::DrawSetPen(x, y);
  const uint32_t label = core::GetLocalizedText(text_id);
  if (label) text::DrawTextFormat(kMenuLabelFormat.address(), text::FormatArg::String(label));
}

void DrawMarkerBeside(FrontEndMenuScreenPtr menu, float x, float y) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> xyz(scratch.address());
  xyz.get()[0] = x - float(*kMenuMarkerOffsetX);
  xyz.get()[1] = y + float(*kMenuMarkerOffsetY);
  xyz.get()[2] = *math::kZero;
  scene::SetSceneObjectPosition(MenuMarker(menu), xyz);
  scene::DrawSceneObject(MenuMarker(menu));
}

// The list's origin: the rows' y from the first part, their x from the
// second.
Point ListOrigin(UiPanelPtr list) {
  const Point rows = PanelPoint(list, kMenuListRowPart.address());
  const Point column = PanelPoint(list, kMenuListColumnPart.address());
  return {column.x, rows.y, 0.0f};
}

// What both menus draw first: the two panels refreshed and the header with
// its picture; then, while the list is open, the list's origin and row
// height in the menu font and layer. False while the list is closed.
struct ListLayout {
  Point origin;
  float line_height;
};

bool BeginMenuDraw(FrontEndMenuScreenPtr menu, uint32_t header_image, ListLayout& layout) {
  UiPanelRefresh(MenuHeader(menu));
  UiPanelRefresh(MenuList(menu));
  DrawHeader(MenuHeader(menu), header_image);
  const UiPanelPtr list = MenuList(menu);
  if (UiPanelIsOpen(list) == 0u) return false;
  layout.origin = ListOrigin(list);
  text::DrawSelectFont(kMenuFont);
  text::DrawSetLayer(*kMenuLayer);
  layout.line_height = text::DrawGetCellHeight();
  return true;
}

}  // namespace

void FrontEndMenuDraw(FrontEndMenuScreenPtr menu) {
  ListLayout layout;
  if (!BeginMenuDraw(menu, kMenuHeaderImage, layout)) return;
  const UiPanelPtr list = MenuList(menu);
  const Point origin = layout.origin;
  const float line_height = layout.line_height;
  float running = 0.0f;
  for (int32_t row = 0; row <= kMenuLastRow; ++row) {
    if (row == kMenuHiddenRow) continue;
    const float y = running + origin.y;
    if (row == menu->screen.vertical_cursor) UiPanelDrawAtPoint(list, y, line_height, kMenuHighlightDepth, 0);
    DrawLabel(kMenuLabelTexts[row], origin.x, y);
    if (row == kMenuMarkerRow && IsItemNew(-1) != 0u) DrawMarkerBeside(menu, origin.x, y);
    running += float(*kMenuRowSpacingA) + float(*kMenuRowSpacingB);
  }
}

void FrontEndSubMenuDraw(FrontEndMenuScreenPtr menu) {
  ListLayout layout;
  if (!BeginMenuDraw(menu, kSubMenuHeaderImage, layout)) return;
  const UiPanelPtr list = MenuList(menu);
  const Point origin = layout.origin;
  const float line_height = layout.line_height;
  const float step = line_height + float(*scene::kHermiteTwo);
  float y = origin.y;
  for (int32_t row = 0; row <= kSubMenuLastRow; ++row) {
    y = static_cast<float>(row) * step + origin.y;
    if (row == menu->screen.vertical_cursor) UiPanelDrawAtPoint(list, y, line_height, kMenuHighlightDepth, 0);
    DrawLabel(kSubMenuFirstLabel + row, origin.x, y);
  }
  if (ResultRecordIsNewItem(settings::GetSettingsRecordB().address(), -1) != 0u) DrawMarkerBeside(menu, origin.x, y);
}

}  // namespace korvend::ui
