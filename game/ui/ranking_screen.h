#pragma once
// The ranking screen inside the ranking service: pages of ten rows of the
// online ranking in three views (the player's friends, the rows around the
// player, the top of the board), turned by moving past the first or last
// row, with the player card of the selected row. From the menu it requests
// the list at once and leaves with cancel; at a stage's end it requests it
// when the player asks and leaves with confirm.

#include "game/ui/short_string.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

struct RankingScreen {
  UiScreen screen;  // vertical cursor: row on the page; horizontal: the view
  be_i32 board_index;
  be_i32 board_count;
  be_i32 page_start;  // a row index (view 0) or a rank; -1 while a view-1 read is pending
  uint8_t read_pending;
  uint8_t read_succeeded;
  uint8_t list_requested;
  uint8_t cursor_on_row;
  uint8_t question_pending;
  uint8_t read_cancelled;
  uint8_t pad_362[2];
  UiPanel panel_a;
  UiPanel panel_b;
  UiPanel wait_panel;
  UiArrowPair board_arrows;
  UiArrowPair view_arrows;
  UiLabelSet question;
  ShortString line;
  uint8_t closing;
  uint8_t pad_813[3];
};
KORVEND_RECORD_SIZE(RankingScreen, 816);
KORVEND_FIELD_AT(RankingScreen, board_index, 344);
KORVEND_FIELD_AT(RankingScreen, board_count, 348);
KORVEND_FIELD_AT(RankingScreen, page_start, 352);
KORVEND_FIELD_AT(RankingScreen, read_pending, 356);
KORVEND_FIELD_AT(RankingScreen, read_succeeded, 357);
KORVEND_FIELD_AT(RankingScreen, list_requested, 358);
KORVEND_FIELD_AT(RankingScreen, cursor_on_row, 359);
KORVEND_FIELD_AT(RankingScreen, question_pending, 360);
KORVEND_FIELD_AT(RankingScreen, read_cancelled, 361);
KORVEND_FIELD_AT(RankingScreen, panel_a, 364);
KORVEND_FIELD_AT(RankingScreen, panel_b, 400);
KORVEND_FIELD_AT(RankingScreen, wait_panel, 436);
KORVEND_FIELD_AT(RankingScreen, board_arrows, 472);
KORVEND_FIELD_AT(RankingScreen, view_arrows, 512);
KORVEND_FIELD_AT(RankingScreen, question, 552);
KORVEND_FIELD_AT(RankingScreen, line, 784);
KORVEND_FIELD_AT(RankingScreen, closing, 812);

using RankingScreenPtr = GuestPtr<RankingScreen>;

inline constexpr int32_t kRankingPageRows = 10;
inline constexpr int32_t kRankingLastView = 2;

void RankingScreenConstruct(RankingScreenPtr screen);  // 0x82149EA0
void RankingScreenDestruct(RankingScreenPtr screen);   // 0x82149F50
// Class steps.
void RankingScreenDelete(RankingScreenPtr screen, uint32_t flags);
uint32_t RankingScreenInit(RankingScreenPtr screen);
// 1 once the labels, the three panels and the label set have stopped.
uint32_t RankingScreenRun(RankingScreenPtr screen);
uint32_t RankingScreenFinish(RankingScreenPtr screen);
void RankingScreenDraw(RankingScreenPtr screen);
// After the row moved (wrapping): pages by reads in views 1 and 2, within
// the friends list in view 0. Always 1.
uint32_t RankingScreenMoveVertical(RankingScreenPtr screen, int32_t direction);
// A view change requests that view's list. Always 1.
uint32_t RankingScreenMoveHorizontal(RankingScreenPtr screen, int32_t direction);
// Only from the menu: closes the screen.
void RankingScreenCancel(RankingScreenPtr screen, int32_t controller);
// Only at a stage's end: closes the screen.
void RankingScreenConfirm(RankingScreenPtr screen, int32_t controller);

// The results record of the last successful read, or 0; its row count cut
// to what the record holds.
uint32_t RankingResults(RankingScreenPtr screen);
int32_t RankingRowCount(uint32_t results);
// The row shown first on the page: the page start in view 0, else the row
// whose rank is the page start (the row count when none).
int32_t RankingFirstRow(RankingScreenPtr screen, uint32_t results);

}  // namespace korvend::ui
