// The ranking screen frame by frame on scripted reads: the view change and
// the page of the player's own row, failed reads, paging by reads and
// within the friends list, the board buttons, the player card, a cancelled
// read, its two ways out, and what its draw shows.

#include "tests/game/ui/stage_results_fixture.h"

#include "game/core/system_state.h"
#include "game/services/online/online_operation_service.h"
#include "platform/xam/online_backend.h"
#include "game/ui/ranking_screen.h"
#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/services/platform_requests.h"
#include "game/ui/screen_operations.h"

namespace korvend::ui::test {
namespace {

using core::PadB;
using core::PadDown;
using core::PadLB;
using core::PadRB;
using core::PadRight;
using core::PadUp;
using core::PadY;

// Drives the embedded ranking screen as a running service: pad input goes in through Frame,
// scripted online calls answer its reads, and the checks look at the screen's fields, the online
// service's state and the drawn text. Open must come first in the tests that use Screen(), since
// it starts the service and takes the friends list read. A test may then write the cursors or
// page_start directly to reach a position, but that alone starts no read. The script in force when
// a read starts decides its outcome, so its place before or after Open matters.
class RankingScreenTest : public StageResultsFixture {
 protected:
  void SetUp() override {
    StageResultsFixture::SetUp();
  }
  // The screen lies inside the ranking service's record, so its address is the service's plus the
  // member's offset. Nothing is allocated or owned here.
  static RankingScreenPtr Screen() {
    return RankingScreenPtr(gRankingService.address() + offsetof(RankingService, screen));
  }
  static RankingScreen& S() { return *Screen(); }
  // Started from the menu, its panels open and its first read (the
  // friends list) taken.
  static void Open() {
    ASSERT_TRUE(core::StartService(Screen().address(), kRankingScreenName.address()));
    Pump(20);
    ASSERT_EQ(UiPanelIsOpen(UiPanelPtr(Screen().address() + offsetof(RankingScreen, panel_b))), 1u);
  }
  // A frame with the buttons pressed (a direction's repeat is held too),
  // then frames without, enough for a read the press started to end.
  static void Frame(uint32_t pressed, uint32_t repeat = 0, uint32_t held = 0) {
    // The repeat bits are joined into held because a repeating direction is also down. Release
    // comes before the waiting frames, so that they carry no further input and only let the read
    // end.
    Press(0, pressed, repeat, held | repeat);
    Pump();
    Release(0);
    Pump(kReadFrames);
  }
  static constexpr int kReadFrames = 8;
  // The reads the service started (one enumerator each).
  static size_t Requests() {
    // Counts the calls that create an enumerator, not the kEnumerate calls that fetch from one. A
    // read therefore counts once however often it is polled.
    size_t reads = 0;
    for (xam::OnlineCall call : xam::ScriptedOnlineLog().calls) {
      reads += call == xam::OnlineCall::kEnumerateByXuid || call == xam::OnlineCall::kEnumerateByRank ||
               call == xam::OnlineCall::kEnumerateFriends;
    }
    return reads;
  }
  static services::OnlineOperationService& Online() { return *services::gOnlineOperationService; }
  static std::string Localized(int32_t id) { return Text(core::GetLocalizedText(id)); }
  static std::string Drawn() {
    // Forgets the text of earlier draws first, so a draw that writes nothing can't pass on an old
    // string.
    ForgetDrawnText();
    RankingScreenDraw(Screen());
    return LastDrawnText();
  }
};

TEST_F(RankingScreenTest, AReadAroundThePlayerOpensThePageOfTheOwnRowWithTheCursorOnIt) {
  // The script has 45 ranked rows, the player at rank 37, and 11 friends.
  korvend::test::ScriptBoard(45, 37, 11);
  Open();
  EXPECT_EQ(S().read_succeeded, 1) << "the friends list";
  Frame(0, PadRight);
  ASSERT_EQ(S().screen.horizontal_cursor, 1);
  // For this view row_count carries the request's kind instead of a number of rows.
  ASSERT_EQ(Online().row_count, static_cast<uint32_t>(kRowsAroundPlayerKind));
  ASSERT_EQ(Online().state, services::kStepDone) << "one page around the player";
  // Ranks 28..45 came back, the player's row 9: the page starts at 31.
  EXPECT_EQ(S().read_pending, 0);
  EXPECT_EQ(S().read_succeeded, 1);
  // Rank pages hold ten rows and start at 1, 11, 21, 31 and so on. Rank 37 falls on the page from
  // 31, and 37 - 31 gives cursor row 6.
  EXPECT_EQ(S().page_start, 31);
  EXPECT_EQ(S().screen.vertical_cursor, 6);
  EXPECT_EQ(S().cursor_on_row, 1);
  EXPECT_EQ(S().screen.text_id_b, 31) << "the menu's legend on a row";
}

TEST_F(RankingScreenTest, AReadWithoutThePlayersRowInTheRecordFails) {
  for (bool page_fails : {false, true}) {
    // Two ways to fail: with own rank 0 the board has no row of the player, while with rank 37 the
    // row exists but fetching the page fails.
    xam::ScriptedOnline script = korvend::test::ScriptedBoard(45, page_fails ? 37 : 0, 11);
    if (page_fails) {
      script.failing = xam::OnlineCall::kEnumerate;
      script.failing_error = 0x80151001u;
    }
    korvend::test::SignInOnline();
    Open();
    // Scripted only after Open, so that the failure meets the read started by PadRight and not the
    // friends list.
    xam::ScriptOnline(script);
    Frame(0, PadRight);
    EXPECT_EQ(S().read_pending, 0) << page_fails;
    EXPECT_EQ(S().read_succeeded, 0) << (page_fails ? "the page's read failed" : "no row of the player");
    EXPECT_EQ(S().cursor_on_row, 0);
    EXPECT_EQ(RankingResults(Screen()), 0u);
    // The next turn opens the same screen again, so this one is stopped and given frames to finish
    // closing.
    ASSERT_TRUE(core::StopService(Screen().address()));
    Pump(40);
  }
}

TEST_F(RankingScreenTest, RankPagesTurnByReadsAndStopAtTheEnds) {
  korvend::test::ScriptBoard(45, 37, 11);
  Open();
  // The first press moves from the friends list to the view around the player, the second to the
  // view by rank.
  Frame(0, PadRight);
  Frame(0, PadRight);
  ASSERT_EQ(S().screen.horizontal_cursor, 2);
  ASSERT_EQ(S().page_start, 1);
  size_t before = Requests();
  Frame(0, PadUp);
  EXPECT_EQ(S().screen.vertical_cursor, 0) << "up at the first page keeps row 0";
  EXPECT_EQ(Requests(), before) << "and reads nothing";

  // Puts the cursor on the page's last row, so one step down has to turn the page: 1 + 10 = 11,
  // which is also the rank the new read starts from.
  S().screen.vertical_cursor = 9;
  Frame(0, PadDown);
  EXPECT_EQ(S().page_start, 11);
  EXPECT_EQ(S().screen.vertical_cursor, 0);
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_EQ(Online().start_rank, 11u);
  EXPECT_EQ(S().read_succeeded, 1);

  S().page_start = 41;
  // Writing page_start reads nothing, so the read for ranks 41 to 45 is started by hand.
  StartScreenUserQuery(Screen(), 41);
  Pump(kReadFrames);
  S().screen.vertical_cursor = 4;  // rank 45, the last
  // Row 5 would be rank 46, beyond the total of 45.
  Frame(0, PadDown);
  EXPECT_EQ(S().screen.vertical_cursor, 4) << "past the total steps back";
  EXPECT_EQ(S().page_start, 41);

  S().screen.vertical_cursor = 0;
  // Counted afresh, because the read started by hand above is in the log too.
  before = Requests();
  Frame(0, PadUp);
  EXPECT_EQ(S().page_start, 31) << "up from row 0 reads the page before";
  EXPECT_EQ(S().screen.vertical_cursor, 9);
  EXPECT_EQ(Requests(), before + 1);
}

TEST_F(RankingScreenTest, TheFriendsListPagesWithoutAnotherRead) {
  korvend::test::ScriptBoard(45, 37, 11);
  Open();
  const size_t before = Requests();
  // The friends list counts from 0: 11 friends and the player fill rows 0 to 11, so the second
  // page starts at 10 and has only cursor rows 0 and 1.
  S().screen.vertical_cursor = 9;
  Frame(0, PadDown);
  EXPECT_EQ(S().page_start, 10);
  EXPECT_EQ(S().screen.vertical_cursor, 0);
  Frame(0, PadDown);
  EXPECT_EQ(S().screen.vertical_cursor, 1) << "row 11, the last of the friends and the player";
  Frame(0, PadDown);
  EXPECT_EQ(S().screen.vertical_cursor, 1) << "no row 12";
  S().screen.vertical_cursor = 0;
  Frame(0, PadUp);
  EXPECT_EQ(S().page_start, 0);
  EXPECT_EQ(S().screen.vertical_cursor, 9);
  Frame(0, PadUp);
  EXPECT_EQ(S().screen.vertical_cursor, 8);
  EXPECT_EQ(Requests(), before);
}

TEST_F(RankingScreenTest, ABoardCountOfZeroIgnoresTheBoardButtons) {
  korvend::test::ScriptBoard(45, 37, 11);
  Open();
  const size_t before = Requests();
  for (uint32_t held : {PadLB, PadRB}) {
    Frame(held, 0, held);
    EXPECT_EQ(S().board_index, 0);
  }
  EXPECT_EQ(Requests(), before);
}

TEST_F(RankingScreenTest, TheCardButtonShowsTheSelectedRowsPlayerCard) {
  korvend::test::ScriptBoard(45, 37, 11);
  // The card is shown through the platform request service, which must exist before the button is
  // pressed.
  services::ConstructPlatformRequest();
  Open();
  S().screen.vertical_cursor = 2;
  Pump();
  Press(0, PadY);
  Pump();
  Release(0);
  Pump();
  // The friends page starts at 0, so cursor row 2 is also index 2 of the record.
  const uint64_t third_friend = GuestPtr<services::LeaderboardResults>(RankingResults(Screen()))->rows[2].player_id;
  EXPECT_EQ(services::IsPlatformRequestIdle(), 0u) << "the card's request started";
  EXPECT_EQ(services::gPlatformRequest->kind, services::kGamerCardScreen);
  EXPECT_EQ(services::gPlatformRequest->xuid, third_friend);
  // The request runs as a service of its own, so the test stops it.
  core::StopService(services::gPlatformRequest.address());
}

TEST_F(RankingScreenTest, ACancelDuringAReadStopsItAndNotTheScreen) {
  korvend::test::SignInOnline();
  xam::ScriptedOnline slow = korvend::test::ScriptedBoard(45, 37, 11);
  // Far more polls than Open has frames, which keeps the friends list read pending when the button
  // comes.
  slow.pending_polls = 1000;
  xam::ScriptOnline(slow);
  Open();
  ASSERT_EQ(S().read_pending, 1);
  EXPECT_EQ(S().screen.text_id_b, 4) << "the read's message";
  Press(0, PadB);
  Pump();
  Release(0);
  // The same button closes an idle screen from the menu; here the read takes it and the screen
  // stays.
  EXPECT_EQ(S().closing, 0);
  Pump(3);
  EXPECT_EQ(Online().request.internal_low.get(), 995u) << "the finish cancelled the pending request";
  EXPECT_EQ(S().read_pending, 0);
  EXPECT_EQ(S().read_succeeded, 0) << "a stopped read has no results";
  EXPECT_NE(S().screen.text_id_b, 4);
}

TEST_F(RankingScreenTest, FromTheMenuOnlyCancelLeavesAndAtAStageEndOnlyConfirm) {
  // A separate screen that is never started as a service: the handlers are called directly, and
  // construct and destruct are paired by hand.
  const RankingScreenPtr screen = New<RankingScreen>();
  RankingScreenConstruct(screen);
  RankingScreenConfirm(screen, 0);
  EXPECT_EQ(screen->closing, 0);
  RankingScreenCancel(screen, 0);
  EXPECT_EQ(screen->closing, 1);

  screen->closing = 0;
  // Brings the overlay to its results. Between the two halves this is what changes, and it swaps
  // which handler sets closing.
  OverlayCollecting();
  GameOverlaySetValues(0, 0, 1, 0, 0, 0, ~0u, ~0u, ~0u);
  GameOverlayRequestStop();
  Pump(20);
  ASSERT_EQ(GameOverlayShowsResults(), 1u);
  RankingScreenCancel(screen, 0);
  EXPECT_EQ(screen->closing, 0);
  RankingScreenConfirm(screen, 0);
  EXPECT_EQ(screen->closing, 1);
  RankingScreenDestruct(screen);
}

TEST_F(RankingScreenTest, TheDrawShowsTheRequestTextTheTotalOrTheReadsStatus) {
  Open();  // nothing scripted: the read fails, as in the running program
  EXPECT_EQ(S().read_succeeded, 0);
  struct Case {
    const char* name;
    int32_t pad;
    uint32_t signed_in, online;
    int32_t text;
  };
  // With no active pad the text is 770 although both masks are set, so the pad counts before the
  // masks. For pad 0 the masks' lowest bit decides: signed in but not online gives 800, both give
  // 799 for the failed read.
  for (const Case& c : {Case{"no active pad", core::kNoActivePad, 0x1, 0x1, 770},
                        Case{"not signed in", 0, 0x0, 0x0, 770}, Case{"signed in", 0, 0x1, 0x0, 800},
                        Case{"online", 0, 0x1, 0x1, 799}}) {
    *core::gActivePadIndex = c.pad;
    core::gAppState->signed_in_mask = c.signed_in;
    core::gAppState->online_mask = c.online;
    core::gSystemState->online_connection = 1;
    EXPECT_EQ(Drawn(), Localized(c.text)) << c.name;
  }
  // Without a request, 803 replaces the 799 that the last case would still give.
  S().list_requested = 0;
  EXPECT_EQ(Drawn(), Localized(803)) << "before any request, whatever was read";

  korvend::test::ScriptBoard(45, 37, 11);
  StartScreenUserQuery(Screen(), 0);
  Pump(kReadFrames);
  ASSERT_EQ(S().read_succeeded, 1);
  EXPECT_EQ(Drawn(), Localized(499) + " 45") << "the rows, then the board's total";
}

TEST_F(RankingScreenTest, TheCursorsLineStepsWithTheRowsAndAPageWithoutItsFirstRowHasNone) {
  korvend::test::ScriptBoard(45, 37, 11);
  Open();
  const UiPanelPtr list(Screen().address() + offsetof(RankingScreen, panel_b));
  // The highlight gets its position from the draw, so the row is set, drawn and only then read
  // back.
  auto cursor_y = [&](int32_t row) {
    S().screen.vertical_cursor = row;
    Drawn();
    return (*PanelHighlight(list))->position[1].get();
  };
  const float y0 = cursor_y(0);
  const float y1 = cursor_y(1);
  EXPECT_GT(y1, y0);
  EXPECT_FLOAT_EQ(cursor_y(9) - y0, 9.0f * (y1 - y0)) << "ten lines a page";

  // Changed directly and not by a press, so no read runs and the record from Open stays, with its
  // total of 45.
  S().screen.horizontal_cursor = 2;
  S().page_start = 991;  // no row of the record has this rank
  (*PanelHighlight(list))->position[1] = -1.0f;
  EXPECT_EQ(Drawn(), Localized(499) + " 45") << "the empty lines, then the total";
  EXPECT_EQ((*PanelHighlight(list))->position[1].get(), -1.0f) << "no cursor without a first row";
}

}  // namespace
}  // namespace korvend::ui::test
