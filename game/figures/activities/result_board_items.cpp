/*
 * Draws single numbers and signs for the result boards through a draw item the caller lends. Each
 * call resets and places the item before use, so nothing carries over from the previous one.
 */
#include "game/figures/activities/result_board_items.h"

#include "game/draw/draw_screen.h"
#include "game/draw/draw_submit.h"
#include "game/ui/image_constants_results.h"

namespace korvend::figures {
namespace {

// The reset comes first because it would otherwise undo the layer and position.
void Place(GuestPtr<draw::DrawItem> item, float x, float y, float layer) {
  draw::InitDrawItem(item);
  draw::DrawItem& d = *item;
  d.layer = layer;
  d.position[0] = x;
  d.position[1] = y;
}

}  // namespace

void DrawPanelNumber(GuestPtr<draw::DrawItem> item, int32_t value, uint32_t format, int32_t advance,
                     PanelDigits digits, float x, float y, float layer) {
  Place(item, x, y, layer);
  // The boards share the results screen's large and medium digit sprites.
  const uint32_t table =
      digits == PanelDigits::kLarge ? ui::kResultsLargeDigits.address() : ui::kResultsMediumDigits.address();
  draw::DrawFormattedItem(item, value, format, advance, GuestPtr<be_u32>(table));
}

void DrawPanelSign(GuestPtr<draw::DrawItem> item, uint32_t sprite, float x, float y, float layer, uint32_t flags,
                   uint32_t colour) {
  Place(item, x, y, layer);
  item->image_id = sprite;
  item->colour = colour;
  // Added with OR, since a plain assignment would drop the flags the reset has just set.
  item->flags = item->flags.get() | flags;
  draw::SubmitDrawItem(item);
}

}  // namespace korvend::figures
