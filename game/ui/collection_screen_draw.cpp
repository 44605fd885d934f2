// The collection screen's draw: both panels, then on a copy of the saved
// best record the cursor, each collected item's sprite in its cell with the
// highlight on new ones and the cursor cell's description; over the dimmed
// view the completion message while its panel is open.

#include "game/core/system_state.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_block.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/collection_screen.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/panel_points.h"
#include "game/ui/result_record.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kOverlayFlag = 0x40;
constexpr int32_t kTextFont = 5;
// One description per grid cell, in cell order: ten times the row plus the column is added to this
// id, so the 30 cells use 406 to 435.
constexpr int32_t kFirstDescription = 406;
constexpr int32_t kCompleteText = 781;
constexpr uint32_t kDimColour = 0xC0000000;

using Point = UiPoint;

Point PanelPoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *kDefaultPointValue); }

// Steps from the grid's origin by whole cells: column 3, row 2 lies three widths right and two
// heights down. The column and row are not checked here.
Point Cell(Point origin, int32_t column, int32_t row) {
  return {origin.x + static_cast<float>(column) * float(*kCollectionCellWidth),
          origin.y + static_cast<float>(row) * float(*kCollectionCellHeight), 0.0f};
}

// The position goes through guest memory, because the scene call takes a guest pointer to three
// floats. The third value comes from kCollectionDepth; the depth in the point passed in is
// ignored.
void PlaceAndDraw(scene::SceneHandlePtr handle, Point at) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> point(scratch.address());
  point.get()[0] = at.x;
  point.get()[1] = at.y;
  point.get()[2] = *kCollectionDepth;
  scene::SetSceneObjectPosition(handle, point);
  scene::DrawSceneObject(handle);
}

void DrawItemSprite(uint32_t sprite, Point at) {
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItem(item);
  item->image_id = sprite;
  item->position[0] = at.x;
  item->position[1] = at.y;
  // Adds the flag to those InitDrawItem left, rather than replacing them.
  item->flags = item->flags.get() | kOverlayFlag;
  item->layer = *kCollectionItemLayer;
  draw::SubmitDrawItem(item);
}

// The loop runs over grid places, and AwardFlagOrder turns a place into the item number that the
// record and the sprite table go by. Place 23 is column 3 of row 2, whatever item the table puts
// there.
void DrawCells(CollectionScreenPtr screen, uint32_t record, Point origin) {
  for (int32_t cell = 0; cell < kCollectionCellCount; ++cell) {
    const int32_t item = (*AwardFlagOrder)[static_cast<size_t>(cell)];
    const Point at = Cell(origin, cell % 10, cell / 10);
    if (ResultRecordHasItem(record, item) == 0u) continue;
    const int32_t sprite = (*AwardFlagSprites)[static_cast<size_t>(item)];
    // -1 marks an item without a sprite; it can still get the highlight below.
    if (sprite != -1) DrawItemSprite(static_cast<uint32_t>(sprite), at);
    if (ResultRecordIsNewItem(record, item) != 0u) {
      // One highlight object serves all new items: it is moved and drawn again for each.
      PlaceAndDraw(CollectionHighlight(screen), {at.x, at.y + float(*kCollectionHighlightOffsetY), 0.0f});
    }
  }
}

void DrawDescription(CollectionScreenPtr screen) {
  const UiPanelPtr panel = CollectionPanel(screen);
  const int32_t row = screen->screen.vertical_cursor;
  const int32_t column = screen->screen.horizontal_cursor;
  // A cursor outside the grid would pick a text id that belongs to no cell, so nothing is drawn
  // for it.
  if (row < 0 || row > kCollectionLastRow || column < 0 || column > kCollectionLastColumn) return;
  text::DrawSelectFont(kTextFont);
  text::DrawSetLayer(*kCollectionTextScale);
  SetTextBoxBetween(PanelPoint(panel, kCollectionTextPartA.address()),
                    PanelPoint(panel, kCollectionTextPartB.address()));
  text::DrawSetSpacing(*kCollectionTextOffsetX, *kCollectionTextOffsetY);
  const uint32_t description = core::GetLocalizedText(kFirstDescription + row * 10 + column);
  if (description != 0u) text::DrawTextFormat(kTextPanelFormat.address(), text::FormatArg::String(description));
  // The spacing outlives this call, so it is put back to neutral for later text, even when no
  // description was found.
  text::DrawSetSpacing(*kCollectionNeutralOffset, *kCollectionNeutralOffset);
}

void DrawCompletion(CollectionScreenPtr screen) {
  const UiPanelPtr panel = CollectionCompletePanel(screen);
  // The dimming does not depend on the message: a missing text still leaves the view dimmed.
  draw::DrawItemAtScreen(kDimColour, *kCollectionDimLayer);
  const uint32_t message = core::GetLocalizedText(kCompleteText);
  if (message == 0u) return;
  DrawCentredMessage(panel, message,
                     {kCollectionMessagePartA.address(), kCollectionMessagePartB.address(), kTextFont,
                      *kCollectionCentring, *kCollectionMessageScale, kTextPanelFormat.address()});
}

}  // namespace

void CollectionScreenDraw(CollectionScreenPtr screen) {
  UiPanelRefresh(CollectionPanel(screen));
  UiPanelRefresh(CollectionCompletePanel(screen));
  if (UiPanelIsOpen(CollectionPanel(screen)) != 0u) {
    // The item tests take a guest address, so the copy lives in guest scratch memory and must
    // outlast DrawCells.
    GuestStackScratch scratch(sizeof(ResultRecord));
    const ResultRecordPtr copy(scratch.address());
    *copy = *settings::GetSettingsRecordB();
    const Point origin = PanelPoint(CollectionPanel(screen), kCollectionGridPart.address());
    PlaceAndDraw(CollectionCursor(screen),
                 Cell(origin, screen->screen.horizontal_cursor, screen->screen.vertical_cursor));
    DrawCells(screen, copy.address(), origin);
    DrawDescription(screen);
  }
  // Tested apart from the main panel, and last, so that the dimming is submitted after the grid.
  if (UiPanelIsOpen(CollectionCompletePanel(screen)) != 0u) DrawCompletion(screen);
}

}  // namespace korvend::ui
