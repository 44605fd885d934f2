// The unlock list's draw: the frame picture, the 35 icons (or the lock) on
// the grid with the marker on each new item, the cursor object on the
// selected cell, the selected item's name, its condition and the progress
// line, and the notice's text while the notice is open.

#include "game/core/system_state.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/unlock_items.h"
#include "game/ui/unlock_list_screen.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr int32_t kNameFont = 5;
constexpr int32_t kConditionFont = 4;

// Moves the object to (x, y, 0) and draws it straight away, which lets DrawGrid reuse one handle
// for several cells. The vector is built in guest scratch memory because the position setter takes
// a guest pointer.
void PlaceObject(scene::SceneHandlePtr handle, float x, float y) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> xyz(scratch.address());
  xyz.get()[0] = x;
  xyz.get()[1] = y;
  xyz.get()[2] = 0.0f;
  scene::SetSceneObjectPosition(handle, xyz);
  scene::DrawSceneObject(handle);
}

void DrawGrid(UnlockListPtr list) {
  const UiPanelPtr grid = UnlockListGrid(list);
  const OptionsPoint origin = OptionsPanelPoint(grid, kUnlockGridOriginPart.address());
  const float column_step = *kUnlockGridColumnStep;
  const float row_step = *kUnlockGridRowStep;
  for (int32_t item = 0; item < kListItemCount; ++item) {
    // Items run row by row: item 16 has column 16 % 7 = 2 and row 16 / 7 = 2, two steps right of
    // and two steps down from the origin.
    const float x = origin.x + column_step * float(item % kUnlockGridColumns);
    const float y = origin.y + row_step * float(item / kUnlockGridColumns);
    const uint32_t icon = HasUnlockedItem(item) != 0u ? uint32_t{(*ItemIconTable)[static_cast<size_t>(item)]}
                                                      : kLockedItemSprite;
    DrawGameOptionsSprite(icon, x, y);
    // One marker object serves all new items, moved and drawn again per cell. The test does not
    // look at the lock, so it is independent of which icon was chosen.
    if (IsItemNew(item) != 0u) PlaceObject(UnlockListMarker(list), x, y);
  }
  // Rows must stay in 0..4 and columns in 0..6, since the cell also selects the texts below.
  const int32_t row = list->screen.vertical_cursor;
  const int32_t column = list->screen.horizontal_cursor;
  PlaceObject(UnlockListCursorObject(list), origin.x + column_step * float(column), origin.y + row_step * float(row));
  // Inverse of the split in the loop: row 2, column 3 gives 7 * 2 + 3 = 17.
  const int32_t item = kUnlockGridColumns * row + column;
  const OptionsPoint name = OptionsPanelPoint(grid, kUnlockNamePart.address());
  SelectOptionsFont(kNameFont);
  text::DrawSwapColor(kOpaqueWhite);
  text::DrawSetPen(name.x, name.y);
  DrawOptionsText(kOptionsLabelFormat.address(), UnlockItemNameText(item));
  SelectOptionsFont(kConditionFont);
  // Read after the condition font is selected, so it is that font's height; taken earlier it would
  // measure the name font.
  const float height = text::DrawGetCellHeight();
  text::DrawSetPen(name.x, name.y + height);
  // No pen position is set between these two calls, so the condition starts where the prefix left
  // the pen.
  DrawOptionsText(kOptionsLabelFormat.address(), kConditionPrefixText);
  // Condition texts are consecutive: item 17 uses 96 + 17 = 113, and the last item, 34, uses 130,
  // one below kItemNameTexts.
  DrawOptionsText(kOptionsLabelFormat.address(), kItemConditionTexts + item);
  const OptionsPoint line = OptionsPanelPoint(grid, kUnlockLinePart.address());
  text::DrawSetPen(line.x, line.y - height);
  // An address of 0 means there is no line to show, and the draw is skipped.
  const uint32_t characters = ShortStringData(UnlockListLine(list));
  if (characters != 0u) text::DrawTextFormat(kOptionsLabelFormat.address(), text::FormatArg::String(characters));
}

}  // namespace

// Refreshes all three panels before testing which are open, then draws frame, grid and notice in
// that order, so the notice is submitted last.
void UnlockListScreenDraw(UnlockListPtr list) {
  UiPanelRefresh(UnlockListFrame(list));
  UiPanelRefresh(UnlockListGrid(list));
  UiPanelRefresh(UnlockListNotice(list));
  if (UiPanelIsOpen(UnlockListFrame(list)) != 0u) {
    const OptionsPoint at = OptionsPanelPoint(UnlockListFrame(list), kMenuHeaderPart.address());
    DrawGameOptionsSprite(kGameOptionsFrameSprite, at.x, at.y);
  }
  if (UiPanelIsOpen(UnlockListGrid(list)) != 0u) DrawGrid(list);
  if (UiPanelIsOpen(UnlockListNotice(list)) != 0u) {
    // The notice borrows the name's part, but measured from its own panel, so it moves with the
    // notice and not with the grid.
    const OptionsPoint at = OptionsPanelPoint(UnlockListNotice(list), kUnlockNamePart.address());
    SelectOptionsFont(kNameFont);
    text::DrawSetPen(at.x, at.y);
    DrawOptionsText(kOptionsBoxFormat.address(), kUnlockNoticeText);
  }
}

}  // namespace korvend::ui
