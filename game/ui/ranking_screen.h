#pragma once
// The ranking screen's record: a screen with three panels, the board and
// view arrows, a label set and a short string, inside the ranking service.
//
// Built only as far as its host needs: its constructor and destructor are
// the base screen's, so until the screen's own steps exist it ends at once.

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

void RankingScreenConstruct(RankingScreenPtr screen);
void RankingScreenDestruct(RankingScreenPtr screen);

}  // namespace korvend::ui
