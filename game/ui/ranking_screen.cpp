/*
 * Runs the ranking screen as a small state machine: each frame either follows the pending read or
 * takes input, and never both before that read has ended. Moves of the row, view or board change
 * page_start and, except within the friends list, start a new read through StartScreenUserQuery.
 * What page_start means depends on the view: a row index in view 0, a rank in views 1 and 2, and a
 * negative value while the page around the player is still to be found. Rows are reached through
 * RankingResults, which gives 0 unless the last read succeeded. Once closing is set, input stops
 * and the run step only waits for the parts to finish.
 */
#include "game/ui/panel_steps.h"
#include "game/ui/ranking_screen.h"

#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/platform_requests.h"
#include "game/services/online/online_write_steps.h"
#include "game/tasks/menu_input.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_ranking.h"
#include "game/ui/screen_operations.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace korvend::ui {
namespace {

constexpr int32_t kPanelValue = 13;
constexpr int32_t kListPanelKind = 10;
constexpr int32_t kBoardPanelKind = 21;
constexpr int32_t kLastRow = kRankingPageRows - 1;
constexpr int32_t kPendingText = 4;
constexpr int32_t kStageEndRowText = 29;
constexpr int32_t kStageEndText = 35;
constexpr int32_t kMenuRowText = 31;
constexpr int32_t kMenuText = 5;
constexpr uint32_t kCardMask = 0x1;
constexpr uint32_t kListMask = 0x8;
// Holds both board buttons, 0x40 and 0x80. RunList tests the pair first and then 0x40 alone, which
// steps back; the other one steps forward.
constexpr uint32_t kBoardMask = 0xC0;
constexpr uint32_t kBoardDownMask = 0x40;
// A page's first rank leaves this remainder by the page size.
constexpr uint32_t kPageFirstRankRemainder = 1;

UiScreenPtr Base(RankingScreenPtr s) { return UiScreenPtr(s.address()); }
UiPanelPtr Panel(RankingScreenPtr s, size_t offset) { return UiPanelPtr(s.address() + static_cast<uint32_t>(offset)); }
UiArrowPairPtr BoardArrows(RankingScreenPtr s) {
  return UiArrowPairPtr(s.address() + offsetof(RankingScreen, board_arrows));
}
UiArrowPairPtr ViewArrows(RankingScreenPtr s) {
  return UiArrowPairPtr(s.address() + offsetof(RankingScreen, view_arrows));
}
UiLabelSetPtr Question(RankingScreenPtr s) { return UiLabelSetPtr(s.address() + offsetof(RankingScreen, question)); }

constexpr size_t kPanels[] = {offsetof(RankingScreen, panel_a), offsetof(RankingScreen, panel_b),
                              offsetof(RankingScreen, wait_panel)};

// There is no range check here: callers keep the index at 0 or above and below RankingRowCount.
const services::LeaderboardRow& Row(uint32_t results, int32_t index) {
  return GuestPtr<services::LeaderboardResults>(results)->rows[index];
}

void UpdateBoardArrows(RankingScreenPtr s) {
  // The right arrow stays on while board_index is below board_count, so board_count is the highest
  // index that can be reached, not the number of boards. With 0 both arrows are off.
  UiArrowPairEnable(BoardArrows(s), -1, s->board_index > 0 ? 1u : 0u);
  UiArrowPairEnable(BoardArrows(s), 1, s->board_index < s->board_count ? 1u : 0u);
}

void UpdateViewArrows(RankingScreenPtr s) {
  const int32_t view = s->screen.horizontal_cursor;
  UiArrowPairEnable(ViewArrows(s), -1, view > 0 ? 1u : 0u);
  UiArrowPairEnable(ViewArrows(s), 1, view < kRankingLastView ? 1u : 0u);
}

// The list of the current view from its first page.
void RequestViewFromItsStart(RankingScreenPtr s) {
  UiScreen& base = s->screen;
  // View 0 starts at row index 0 and view 2 at rank 1. In view 1 the rank is not known yet, so -1
  // marks the page as open and the cursor is left alone until PlaceOnOwnRow sets both.
  switch (base.horizontal_cursor) {
    case 0:
      base.vertical_cursor = 0;
      s->page_start = 0;
      break;
    case 2:
      base.vertical_cursor = 0;
      s->page_start = 1;
      break;
    default:
      s->page_start = -1;
      break;
  }
  StartScreenUserQuery(s, s->page_start);
}

// A finished read around the player: the page that holds the player's row
// and the cursor on it. A record without the player's row is a failed read.
void PlaceOnOwnRow(RankingScreenPtr s) {
  const uint32_t results = services::GetLeaderboardResults();
  const int32_t count = RankingRowCount(results);
  const int32_t own = results != 0u ? GuestPtr<services::LeaderboardResults>(results)->own_row.get() : -1;
  if (results == 0u || own < 0 || own >= count) {
    s->read_succeeded = 0;
    return;
  }
  // Walks back from the player's row to the nearest rank that starts a page (1, 11, 21 and so on),
  // or to row 0 when the record holds none. With consecutive ranks and the player ranked 37 in row
  // 16, it stops at row 10 with rank 31, so page_start becomes 31 and the cursor 6.
  int32_t first = own;
  while (first > 0 && Row(results, first).rank.get() % kRankingPageRows != kPageFirstRankRemainder) --first;
  s->page_start = static_cast<int32_t>(Row(results, first).rank.get());
  s->screen.vertical_cursor = own - first;
}

// False while the read runs (the step ends).
bool FollowRead(RankingScreenPtr s) {
  // After a cancel the read is still followed until it reports its end, but the pending text and
  // the cancel test are skipped, so the stop is requested once per read.
  if (s->read_cancelled == 0) {
    UiScreenSetTextB(Base(s), kPendingText);
    if (tasks::FindCancelPress() != tasks::kNoSource) {
      // The press is the read's: it does not reach the screen this frame.
      services::StopOnlineOperation();
      s->read_cancelled = 1;
      return false;
    }
  }
  // The service gets the guest address of read_succeeded to report the outcome there; its return
  // value only tells whether the read has ended.
  const uint32_t succeeded = s.address() + offsetof(RankingScreen, read_succeeded);
  if (services::GetOnlineOperationResult(succeeded) == 0u) return false;
  // A negative page_start is the mark of a read around the player. It has to be resolved before
  // input runs, because RankingFirstRow looks for page_start among the ranks.
  if (s->read_succeeded != 0 && s->page_start < 0) PlaceOnOwnRow(s);
  s->read_pending = 0;
  s->read_cancelled = 0;
  const UiPanelPtr wait = Panel(s, offsetof(RankingScreen, wait_panel));
  CloseOrResetPanel(wait);
  return true;
}

// False when the step ends here.
bool TakeAnswer(RankingScreenPtr s) {
  if (s->question_pending == 0) return true;
  // A negative result means no answer yet, so the step ends here each frame and the screen gets no
  // input. Answer 0 closes the screen; any other answer clears confirmed and lets the frame go on.
  const int32_t answer = UiLabelSetGetResult(Question(s));
  if (answer < 0) return false;
  s->question_pending = 0;
  if (answer == 0) {
    CloseScreenPanelsAndStop(s);
    s->closing = 1;
    return false;
  }
  s->screen.confirmed = 0;
  return true;
}

// False when the step ends here.
bool RunList(RankingScreenPtr s) {
  const uint32_t results = RankingResults(s);
  if (results != 0u) {
    // Added in 64 bits so that the sum cannot overflow. When the page is not in the record,
    // RankingFirstRow returns the row count and the test below fails, so no card can be opened for
    // a row that is not shown.
    const int64_t row = int64_t{RankingFirstRow(s, results)} + s->screen.vertical_cursor;
    if (row >= 0 && row < RankingRowCount(results)) {
      s->cursor_on_row = 1;
      if (tasks::FindButtonPress(kCardMask, 0) != tasks::kNoSource) {
        services::ShowGamerCardForXuid(GuestPtrTo(&Row(results, static_cast<int32_t>(row)).player_id).address());
        // Ending the step keeps the same press from reaching UiScreenHandleInput.
        return false;
      }
    }
  }
  if (GameOverlayShowsResults() != 0u || tasks::FindButtonPress(kBoardMask, 0) == tasks::kNoSource) return true;
  const int32_t step = tasks::FindButtonMaskPress(kBoardDownMask) != tasks::kNoSource ? -1 : 1;
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
  // its bounds cross. At board 0 with a count of 0, a step of 1 gives 0 again and the press
  // changes nothing.
  const int32_t board = std::clamp(s->board_index + step, 0, std::max<int32_t>(s->board_count, 0));
  if (board == s->board_index) return true;
  s->board_index = board;
  UiArrowPairNudge(BoardArrows(s), step);
  tasks::PlayCursorSound();
  UpdateBoardArrows(s);
  RequestViewFromItsStart(s);
  return false;
}

void RunInput(RankingScreenPtr s) {
  if (services::IsPlatformRequestIdle() == 0u) return;
  if (!TakeAnswer(s)) return;
  // Worked out anew each frame: RunList sets it when the cursor stands on a row of the record, and
  // the choice of the help text below depends on it.
  s->cursor_on_row = 0;
  // Until a list has been requested, the list button is the only one tested here, and it also
  // brings the view arrows up to date. Init leaves this state only at a stage's end, as it starts
  // the query itself otherwise.
  if (s->list_requested != 0) {
    if (!RunList(s)) return;
  } else if (tasks::FindButtonPress(kListMask, 0) != tasks::kNoSource) {
    StartScreenUserQuery(s, s->page_start);
    UpdateViewArrows(s);
  }
  UiScreenHandleInput(Base(s));
  const bool on_row = s->cursor_on_row != 0;
  if (GameOverlayShowsResults() != 0u) {
    UiScreenSetTextB(Base(s), on_row ? kStageEndRowText : kStageEndText);
  } else {
    UiScreenSetTextB(Base(s), on_row ? kMenuRowText : kMenuText);
  }
}

// Paging within the friends list (view 0): no read.
void MoveInFriends(RankingScreenPtr s, int32_t direction, int32_t count) {
  // The cursor has already moved and wrapped on entry. Going up, row 9 can only mean a wrap from
  // row 0, so it turns the page back; going down, row 0 means a wrap from row 9. A refused move
  // puts the cursor back and returns before the sound.
  UiScreen& base = s->screen;
  const int32_t row = base.vertical_cursor;
  if (direction < 0) {
    if (row == kLastRow) {
      if (s->page_start <= 0) {
        base.vertical_cursor = 0;
        return;
      }
      s->page_start = s->page_start - kRankingPageRows;
    }
  } else if (int64_t{s->page_start} + row >= count) {
    base.vertical_cursor = row - 1;
    return;
  } else if (row == 0) {
    // The next page needs at least one row. With 20 friends and page_start 10 the cursor stays on
    // row 9; with 21 the page starting at 20 opens.
    if (int64_t{s->page_start} + kRankingPageRows >= count) {
      base.vertical_cursor = kLastRow;
      return;
    }
    s->page_start = s->page_start + kRankingPageRows;
  }
  tasks::PlayCursorSound();
}

// Paging by ranks (views 1 and 2): each new page is a read.
void MoveInRanks(RankingScreenPtr s, int32_t direction, uint32_t total) {
  // Follows the same wrap rule as MoveInFriends, but page_start is a rank. The cursor is kept
  // across the read, so paging up lands on the last row of the earlier page.
  UiScreen& base = s->screen;
  const int32_t row = base.vertical_cursor;
  if (direction < 0) {
    if (row == kLastRow) {
      if (s->page_start < 2) {
        base.vertical_cursor = 0;
        return;
      }
      s->page_start = s->page_start - kRankingPageRows;
      StartScreenUserQuery(s, s->page_start);
    }
  } else if (int64_t{s->page_start} + row > int64_t{total}) {
    base.vertical_cursor = row - 1;
    return;
  } else if (row == 0) {
    const int64_t next = int64_t{s->page_start} + kRankingPageRows;
    // The total is unsigned and may exceed what page_start can hold, so the next rank is checked
    // in 64 bits before the cast.
    if (next > int64_t{total} || next > INT32_MAX) {
      base.vertical_cursor = kLastRow;
      return;
    }
    s->page_start = static_cast<int32_t>(next);
    StartScreenUserQuery(s, s->page_start);
  }
  tasks::PlayCursorSound();
}

}  // namespace

uint32_t RankingResults(RankingScreenPtr screen) {
  return screen->read_succeeded != 0 ? services::GetLeaderboardResults() : 0u;
}

int32_t RankingRowCount(uint32_t results) {
  if (results == 0u) return 0;
  const int32_t count = GuestPtr<services::LeaderboardResults>(results)->row_count;
  // The count comes from the record, so it is cut to the size of the rows array before anything
  // uses it as a bound.
  return std::clamp(count, 0, static_cast<int32_t>(services::kLeaderboardRows));
}

int32_t RankingFirstRow(RankingScreenPtr screen, uint32_t results) {
  const int32_t count = RankingRowCount(results);
  if (screen->screen.horizontal_cursor == 0) return screen->page_start;
  for (int32_t row = 0; row < count; ++row) {
    if (static_cast<int64_t>(Row(results, row).rank.get()) == int64_t{screen->page_start}) return row;
  }
  // No row holds the rank: the count is returned, which callers recognise as past the end.
  return count;
}

void RankingScreenConstruct(RankingScreenPtr screen) {
  UiScreenConstruct(Base(screen));
  // Set after the base constructor, so that this screen's class table is the one that stays.
  screen->screen.base.class_table = kRankingScreenClass.address();
  for (size_t offset : kPanels) {
    Panel(screen, offset)->frame = scene::SceneObjectHandle();
    Panel(screen, offset)->highlight = scene::SceneObjectHandle();
  }
  UiArrowPairConstruct(BoardArrows(screen));
  UiArrowPairConstruct(ViewArrows(screen));
  UiLabelSetConstruct(Question(screen));
  ShortStringInit(ShortStringPtr(screen.address() + offsetof(RankingScreen, line)));
}

void RankingScreenDestruct(RankingScreenPtr screen) {
  ShortStringClear(ShortStringPtr(screen.address() + offsetof(RankingScreen, line)));
  UiLabelSetDestruct(Question(screen));
  UiArrowPairDestruct(ViewArrows(screen));
  UiArrowPairDestruct(BoardArrows(screen));
  // Takes the parts down in the reverse order of construction, with the base last. Its flags are 0
  // because freeing the memory is left to RankingScreenDelete, which does so only when bit 0 is
  // set.
  for (size_t i = std::size(kPanels); i-- > 0;) {
    scene::DestroySceneObject(PanelHighlight(Panel(screen, kPanels[i])));
    scene::DestroySceneObject(PanelFrame(Panel(screen, kPanels[i])));
  }
  UiScreenDelete(Base(screen), 0);
}

void RankingScreenDelete(RankingScreenPtr screen, uint32_t flags) {
  RankingScreenDestruct(screen);
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t RankingScreenInit(RankingScreenPtr screen) {
  const UiScreenPtr base = Base(screen);
  UiScreenShowLabelA(base, 0);
  UiScreenShowLabelB(base, FrontEndManagerIsListed() == 0u ? 1u : 0u);
  UiScreenStartLabels(base);
  UiScreen& s = screen->screen;
  s.vertical_cursor = 0;
  s.horizontal_cursor = 0;
  s.vertical_max = kLastRow;
  // Vertical wrapping has to stay on: the wrap between rows 0 and 9 is what the paging code reads
  // as a page turn. The views do not wrap and stop at 0 and 2.
  s.vertical_wrap = 1;
  s.horizontal_max = kRankingLastView;
  s.horizontal_wrap = 0;
  screen->board_index = 0;
  screen->board_count = 0;
  screen->page_start = 0;
  screen->read_pending = screen->read_succeeded = screen->list_requested = 0;
  screen->cursor_on_row = screen->question_pending = screen->read_cancelled = 0;
  UiArrowPairOpen(BoardArrows(screen));
  UiArrowPairOpen(ViewArrows(screen));
  UpdateBoardArrows(screen);
  UpdateViewArrows(screen);
  const UiPanelPtr a = Panel(screen, offsetof(RankingScreen, panel_a));
  UiPanelInit(a);
  UiPanelSetValue(a, kPanelValue);
  UiPanelOpen(a, kListPanelKind, 0);
  const UiPanelPtr b = Panel(screen, offsetof(RankingScreen, panel_b));
  UiPanelInit(b);
  UiPanelSetValue(b, kPanelValue);
  UiPanelOpen(b, kBoardPanelKind, 0);
  UiPanelInit(Panel(screen, offsetof(RankingScreen, wait_panel)));
  UiLabelSetReset(Question(screen));
  ShortStringClear(ShortStringPtr(screen.address() + offsetof(RankingScreen, line)));
  screen->closing = 0;
  // At a stage's end nothing is read until the player asks, so there is no view to choose and its
  // arrows are hidden.
  if (GameOverlayShowsResults() != 0u) {
    UiArrowPairHide(ViewArrows(screen));
  } else {
    StartScreenUserQuery(screen, screen->page_start);
  }
  return 1;
}

uint32_t RankingScreenRun(RankingScreenPtr screen) {
  for (size_t offset : kPanels) UiPanelUpdate(Panel(screen, offset));
  UiArrowPairAdvance(BoardArrows(screen));
  UiArrowPairAdvance(ViewArrows(screen));
  // Cleared every frame and set again by FollowRead or RunInput, so a step that ends early leaves
  // no old help text behind.
  UiScreenSetTextB(Base(screen), kNoText);
  // The order of the tests matters: a closing screen neither follows its read nor takes input, and
  // input runs in the very frame in which the read ends.
  if (screen->closing == 0 && (screen->read_pending == 0 || FollowRead(screen))) RunInput(screen);
  return RankingScreenBusy(screen) == 0u ? 1u : 0u;
}

uint32_t RankingScreenFinish(RankingScreenPtr screen) {
  UiScreenStopLabelsAndReset(Base(screen));
  for (size_t offset : kPanels) UiPanelReset(Panel(screen, offset));
  core::StopService(Question(screen).address());
  ShortStringClear(ShortStringPtr(screen.address() + offsetof(RankingScreen, line)));
  UiArrowPairRelease(BoardArrows(screen));
  UiArrowPairRelease(ViewArrows(screen));
  return 1;
}

uint32_t RankingScreenMoveVertical(RankingScreenPtr screen, int32_t direction) {
  const uint32_t results = RankingResults(screen);
  if (results == 0u) {
    screen->screen.vertical_cursor = 0;
    return 1;
  }
  if (screen->screen.horizontal_cursor == 0) {
    MoveInFriends(screen, direction, RankingRowCount(results));
  } else {
    MoveInRanks(screen, direction, GuestPtr<services::LeaderboardResults>(results)->total);
  }
  return 1;
}

uint32_t RankingScreenMoveHorizontal(RankingScreenPtr screen, int32_t direction) {
  // Without a requested list there is nothing to switch, so the cursor, already moved by the
  // caller, is put back to view 0.
  if (screen->list_requested == 0) {
    screen->screen.horizontal_cursor = 0;
    return 1;
  }
  UiArrowPairNudge(ViewArrows(screen), direction);
  UpdateViewArrows(screen);
  RequestViewFromItsStart(screen);
  tasks::PlayCursorSound();
  return 1;
}

void RankingScreenCancel(RankingScreenPtr screen, int32_t controller) {
  if (GameOverlayShowsResults() != 0u) return;
  UiScreenCancelSound(Base(screen), controller);
  CloseScreenPanelsAndStop(screen);
  // Stops input from the next run step on; the screen itself ends once RankingScreenBusy reports
  // 0.
  screen->closing = 1;
}

void RankingScreenConfirm(RankingScreenPtr screen, int32_t controller) {
  if (GameOverlayShowsResults() == 0u) return;
  UiScreenConfirm(Base(screen), controller);
  CloseScreenPanelsAndStop(screen);
  screen->closing = 1;
}

}  // namespace korvend::ui
