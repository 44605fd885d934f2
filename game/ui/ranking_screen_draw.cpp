// The ranking screen's draw: the panels and arrows, the marker, the view's
// label between its arrows, then in the list panel either the text asking
// for a list, the ten rows of the page (rank, name, category, value; text
// 500 past the last row) with the cursor's marker and the board's total, or
// the status text of a read that runs or failed; the wait panel's message.

#include "game/core/float_truncation.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_submit.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/profile_service.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_ranking.h"
#include "game/ui/panel_points.h"
#include "game/ui/ranking_screen.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>

namespace korvend::ui {
namespace {

// The order is that of the key table: PartPoint uses the value as an index into kRankingPartKeys,
// so a new part needs its key at the same place.
enum RankingPart : int32_t { kMarker, kViewLabel, kArrowLeft, kArrowRight, kColumn1, kColumn2, kColumn3, kColumn4, kTotal };

constexpr int32_t kListFont = 5;
constexpr int32_t kTotalFont = 4;
constexpr uint32_t kMarkerFlags = 8;
// The id of view 0; the view number is added to it, giving 496 to 498.
constexpr int32_t kViewTexts = 496;
constexpr int32_t kTotalText = 499;
constexpr int32_t kEmptyText = 500;
// Indexed by a row's category, so the order matters although the ids do not ascend.
constexpr int32_t kCategoryTexts[3] = {262, 270, 266};
constexpr int32_t kNoListText = 803;
constexpr int32_t kOnlineStatusText = 799;
constexpr int32_t kNoSignInText = 770;
constexpr int32_t kOfflineText = 800;
constexpr int32_t kWaitText = 798;
constexpr int32_t kArrowAlignment = 1;
constexpr int32_t kArrowLayer = 14;
constexpr int32_t kCursorLayer = 14;
constexpr int32_t kCursorVariant = 2;

using Point = UiPoint;

UiPanelPtr Panel(RankingScreenPtr s, size_t offset) { return UiPanelPtr(s.address() + static_cast<uint32_t>(offset)); }

Point PanelPoint(UiPanelPtr panel, uint32_t key) { return ReadPanelPoint(panel, key, *kDefaultPointValue); }

Point PartPoint(UiPanelPtr panel, int32_t part) {
  // Steps through the table in bytes, since the address is a plain guest address: kTotal, with
  // value 8, lies eight UiName sizes past the start.
  return PanelPoint(panel, kRankingPartKeys.address() + static_cast<uint32_t>(part) * sizeof(UiName));
}

void DrawText(uint32_t format, uint32_t text) { text::DrawTextFormat(format, text::FormatArg::String(text)); }

void DrawMarker(UiPanelPtr panel) {
  const Point a = PartPoint(panel, kMarker);
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  const GuestPtr<draw::DrawItem> item(scratch.address());
  // The item lives in scratch memory, so it is initialised in full before the few fields that
  // differ are set, and it is submitted before the scratch goes out of scope.
  draw::InitDrawItemFull(item);
  item->image_id = kRankingMarkerSprite;
  item->position[0] = a.x;
  item->position[1] = a.y;
  item->flags = kMarkerFlags;
  item->layer = *kRankingListScale;
  draw::SubmitDrawItem(item);
}

void DrawViewLabel(RankingScreenPtr screen, UiPanelPtr panel) {
  const int32_t view = screen->screen.horizontal_cursor;
  const Point b = PartPoint(panel, kViewLabel);
  if (view >= 0 && view <= kRankingLastView) {
    // The point's z carries the label's opacity. Scaled and truncated, its low byte becomes the
    // top byte of the colour over white, so 128 gives 0x80FFFFFF.
    const int32_t alpha = core::TruncateSaturating<int32_t>(b.z * float(*kRankingAlphaFactor));
    text::DrawSwapColor(static_cast<uint32_t>(alpha & 0xFF) << 24 | 0xFFFFFFu);
    text::DrawSetPen(b.x, b.y);
    DrawText(kRankingLabelFormat.address(), core::GetLocalizedText(kViewTexts + view));
    // Puts opaque white back, so that the label's fade does not carry over to the text drawn next.
    text::DrawSwapColor(kOpaqueWhite);
  }
  const Point c = PartPoint(panel, kArrowLeft);
  const Point d = PartPoint(panel, kArrowRight);
  // The pair is placed by its left point and the distance to the right one; the height of the
  // right point is not used.
  UiArrowPairPlace(UiArrowPairPtr(screen.address() + offsetof(RankingScreen, view_arrows)), c.x, c.y, d.x - c.x,
                   kArrowAlignment, kArrowLayer);
}

void DrawEmptyLine(const Point (&columns)[4], float y) {
  const uint32_t empty = core::GetLocalizedText(kEmptyText);
  for (int32_t c = 0; c < 4; ++c) {
    text::DrawSetPen(columns[c].x, y);
    // The fourth column has a format of its own, the other three share the plain string format.
    DrawText(c == 3 ? kRankingEmptyValueFormat.address() : kRankingStringFormat.address(), empty);
  }
}

void DrawRow(const Point (&columns)[4], float y, const services::LeaderboardRow& row) {
  text::DrawSetPen(columns[0].x, y);
  text::DrawTextFormat(kRankingNumberFormat.address(), row.rank.get());
  // A name fills its 16 bytes without a terminator at most.
  GuestStackScratch name(sizeof(row.name) + 1);
  // The formatter takes a guest address, so the name is copied into guest scratch one byte longer
  // than the field, and the added byte ends it.
  std::memcpy(GuestRecord<char>(name.address()), row.name, sizeof(row.name));
  GuestRecord<char>(name.address())[sizeof(row.name)] = 0;
  text::DrawSetPen(columns[1].x, y);
  DrawText(kRankingStringFormat.address(), name.address());
  const uint32_t category = row.category.get();
  text::DrawSetPen(columns[2].x, y);
  // A category of 3 or more is outside the table and leaves its column blank; the value after it
  // is still drawn.
  if (category < 3) DrawText(kRankingStringFormat.address(), core::GetLocalizedText(kCategoryTexts[category]));
  text::DrawSetPen(columns[3].x, y);
  text::DrawTextFormat(kRankingValueFormat.address(), row.value.get());
}

void DrawRows(RankingScreenPtr screen, UiPanelPtr panel, uint32_t results) {
  const Point columns[4] = {PartPoint(panel, kColumn1), PartPoint(panel, kColumn2), PartPoint(panel, kColumn3),
                            PartPoint(panel, kColumn4)};
  const int32_t count = RankingRowCount(results);
  const int32_t first = RankingFirstRow(screen, results);
  // Measured while the list font chosen by RankingScreenDraw is still selected. The total's font
  // is therefore selected only after the rows, or their spacing would change.
  const float height = text::DrawGetCellHeight();
  const float step = height + float(*kRankingLineSpacing);
  const auto& record = *GuestPtr<services::LeaderboardResults>(results);
  for (int32_t i = 0; i < kRankingPageRows; ++i) {
    const float y = columns[0].y + static_cast<float>(i) * step;
    // Reached when the record has no rows or none with the page's first rank: all ten lines show
    // the empty text and no cursor marker, while the total below is still drawn.
    if (first < 0 || first >= count) {
      DrawEmptyLine(columns, y);
      continue;
    }
    if (i == screen->screen.vertical_cursor) UiPanelDrawAtPoint(panel, y, height, kCursorLayer, kCursorVariant);
    text::DrawSwapColor(kOpaqueWhite);
    const int64_t row = int64_t{first} + i;
    if (row < count) {
      DrawRow(columns, y, record.rows[row]);
    } else {
      DrawEmptyLine(columns, y);
    }
  }
  text::DrawSelectFont(kTotalFont);
  text::DrawSetLayer(*kRankingListScale);
  const Point total = PartPoint(panel, kTotal);
  text::DrawSwapColor(kOpaqueWhite);
  text::DrawSetPen(total.x, total.y);
  text::DrawTextFormat(kRankingTotalFormat.address(), text::FormatArg::String(core::GetLocalizedText(kTotalText)),
                       record.total.get());
}

void DrawBoxText(UiPanelPtr panel, int32_t id) {
  SetTextBoxBetween(PanelPoint(panel, kRankingTextBoxPartA.address()),
                    PanelPoint(panel, kRankingTextBoxPartB.address()));
  DrawText(kRankingStringFormat.address(), core::GetLocalizedText(id));
}

int32_t StatusText() {
  // The tests go from the best case down: an enabled user gets the online status text, a missing
  // pad or sign-in its own text, and what remains is a user who is signed in but not enabled.
  if (core::IsActiveUserEnabled()) return kOnlineStatusText;
  return core::GetActivePadIndex() < 0 || services::IsActiveUserSignedIn() == 0u ? kNoSignInText : kOfflineText;
}

void DrawList(RankingScreenPtr screen, UiPanelPtr panel) {
  // Tested before the results, so that a screen still waiting for the player's request shows the
  // prompt and not a read's status.
  if (screen->list_requested == 0) {
    DrawBoxText(panel, kNoListText);
    return;
  }
  const uint32_t results = RankingResults(screen);
  if (results != 0u) {
    DrawRows(screen, panel, results);
  } else {
    DrawBoxText(panel, StatusText());
  }
}

void DrawWaitMessage(UiPanelPtr panel) {
  const uint32_t message = core::GetLocalizedText(kWaitText);
  if (message == 0u) return;
  DrawCentredMessage(panel, message,
                     {kRankingMessagePartA.address(), kRankingMessagePartB.address(), kListFont, *kRankingCentring,
                      *kRankingMessageScale, kRankingStringFormat.address()});
}

}  // namespace

void RankingScreenDraw(RankingScreenPtr screen) {
  const UiPanelPtr a = Panel(screen, offsetof(RankingScreen, panel_a));
  const UiPanelPtr b = Panel(screen, offsetof(RankingScreen, panel_b));
  const UiPanelPtr wait = Panel(screen, offsetof(RankingScreen, wait_panel));
  // All three panels are refreshed before any is asked whether it is open, and also when they are
  // closed and nothing of them is drawn.
  UiPanelRefresh(a);
  UiPanelRefresh(b);
  UiPanelRefresh(wait);
  UiArrowPairDraw(UiArrowPairPtr(screen.address() + offsetof(RankingScreen, board_arrows)));
  UiArrowPairDraw(UiArrowPairPtr(screen.address() + offsetof(RankingScreen, view_arrows)));
  // Font and layer are set once here for the view label and the rows, which do not select them
  // again; DrawRows changes the font only for the total, at its end.
  text::DrawSelectFont(kListFont);
  text::DrawSetLayer(*kRankingListScale);
  if (UiPanelIsOpen(a) != 0u) DrawMarker(a);
  if (UiPanelIsOpen(b) != 0u) {
    DrawViewLabel(screen, b);
    DrawList(screen, b);
  }
  // The wait message comes last and passes its own font and scale, so it does not depend on what
  // the list left selected.
  if (UiPanelIsOpen(wait) != 0u) DrawWaitMessage(wait);
}

}  // namespace korvend::ui
