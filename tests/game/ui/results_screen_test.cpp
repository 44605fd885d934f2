// The results screen: its two openings, the page and row moves, and its
// draw of a seeded record on the draw layers.

#include "tests/game/ui/stage_results_fixture.h"

#include <algorithm>

namespace korvend::ui::test {
namespace {

// Drawn collects from this layer only; sprites on other layers don't enter the compared lists.
constexpr int32_t kItemLayer = 14;

// Opens the results screen either from the menu, on the saved best record, or through the overlay
// at a stage's end, on the stage's record. The tests then change the record or the cursors in
// place and look at what the move handlers answer or which sprites a draw puts on the item layer.
// Both openings pump frames until the panel is open, because the draw checks depend on it.
class ResultsScreenTest : public StageResultsFixture {
 protected:
  // Opened from the menu with its panel open.
  static void OpenFromMenu() {
    ResultsScreenStartFromMenu();
    Pump(20);
    ASSERT_EQ(UiPanelIsOpen(ResultsPanel(Results())), 1u);
  }
  // Opened by the overlay at a stage's end, on the overlay's record.
  static void OpenAtStageEnd(uint32_t stage_value3) {
    // The order matters: the overlay has to be collecting when it gets the values, and the stop
    // request then leads it to the results. The third value is the one weighed against values[2]
    // of the best record.
    OverlayCollecting();
    GameOverlaySetValues(0, 0, stage_value3, 0, 0, 0, ~0u, ~0u, ~0u);
    GameOverlayRequestStop();
    Pump(20);
    ASSERT_EQ(GameOverlayShowsResults(), 1u);
    ASSERT_EQ(UiPanelIsOpen(ResultsPanel(Results())), 1u);
  }
  static std::vector<uint32_t> Drawn() {
    // Emptied first, so the ids come from this one draw and keep its order.
    draw::ResetDrawLayers();
    ResultsScreenDraw(Results());
    return Sprites(kItemLayer);
  }
  static size_t Count(const std::vector<uint32_t>& ids, uint32_t id) {
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
  }
  // Each digit size has its own sprite table, indexed by the digit, so d must be 0 to 9.
  static uint32_t Medium(int d) { return (*kResultsMediumDigits)[static_cast<size_t>(d)]; }
  static uint32_t Large(int d) { return (*kResultsLargeDigits)[static_cast<size_t>(d)]; }
  static uint32_t Small(int d) { return (*kResultsSmallDigits)[static_cast<size_t>(d)]; }
};

TEST_F(ResultsScreenTest, FromTheMenuItShowsTheBestRecordAndOnlyCancelLeaves) {
  Best().values[2] = 1u;
  OpenFromMenu();
  // The screen points at the settings' own record and not at a copy, which is why tests can change
  // it while the screen is open.
  EXPECT_EQ(Results()->record.get(), settings::GetSettingsRecordB().address());
  EXPECT_EQ(Nodes(ResultsBadge(Results())), 0) << "no badge from the menu";
  EXPECT_GT(Nodes(ResultsRowCursor(Results())), 0);
  ResultsScreenConfirm(Results(), 0);
  EXPECT_EQ(Results()->closing, 0) << "confirm is only for a stage's end";
  ResultsScreenCancel(Results(), 0);
  EXPECT_EQ(Results()->closing, 1);
  // Setting closing only begins the close; the service leaves the list some frames later.
  Pump(40);
  EXPECT_FALSE(Listed(gResultsScreen.address()));
}

TEST_F(ResultsScreenTest, AtAStageEndANewBestShowsTheBadgeAndOnlyConfirmLeaves) {
  Best().values[2] = 5u;
  OpenAtStageEnd(6);
  EXPECT_GT(Nodes(ResultsBadge(Results())), 0) << "6 beats the saved 5";
  ResultsScreenCancel(Results(), 0);
  EXPECT_EQ(Results()->closing, 0);
  ResultsScreenConfirm(Results(), 0);
  EXPECT_EQ(Results()->closing, 1);
}

TEST_F(ResultsScreenTest, PagesSetTheirRowsFromTheColumnTableAndTheEntryKey) {
  OpenFromMenu();
  UiScreen& base = Results()->screen;
  struct Case {
    const char* name;
    int32_t page;
    int32_t direction;
    int32_t key;  // of the page's entry
    // Differs from the expected row in each case but the one that keeps the row, so a move that
    // sets nothing is noticed.
    int32_t row_before;
    int32_t row;
    int32_t max;
    uint8_t wrap;
  };
  const Case cases[] = {
      {"kind 0: one row", 0, 1, 1, 1, 0, 0, 0},
      {"kind 2 without key: row 0", 2, 1, -1, 1, 0, 1, 1},
      {"kind 2 with key 1", 2, 1, 1, 0, 1, 1, 1},
      {"kind 1 keeps the row", 1, 1, -1, 1, 1, 1, 0},
      {"kind 1 left from a kind-2 page: row 0", 1, -1, -1, 1, 0, 1, 0},
      {"kind 1 with key 0", 5, 1, 0, 1, 0, 1, 0},
      {"a saved key that is no row of the page: row 0", 5, 1, 7, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key must be in place before the move, which picks the row from it: on page 2 key 1 moves
    // the cursor from row 0 to row 1, while -1 gives row 0.
    Best().entries[c.page].key = c.key;
    // The move handler runs with the cursor already on the new page. The direction tells where it
    // came from: page 1 with -1 was entered from page 2, so its row goes back to 0.
    base.horizontal_cursor = c.page;
    base.vertical_cursor = c.row_before;
    EXPECT_EQ(ResultsScreenMoveHorizontal(Results(), c.direction), 1u);
    EXPECT_EQ(base.vertical_cursor.get(), c.row);
    EXPECT_EQ(base.vertical_max.get(), c.max);
    EXPECT_EQ(base.vertical_wrap, c.wrap);
  }
  // Type-2 pages refuse up on row 0 and down on row 1.
  struct Move {
    int32_t page;
    int32_t row;
    int32_t direction;
    uint32_t accepted;
  };
  // Page 2 refuses at its ends although its wrap flag is set; page 1 accepts the same two moves.
  for (const Move& m : {Move{2, 0, -1, 0}, Move{2, 1, 1, 0}, Move{2, 1, -1, 1}, Move{2, 0, 1, 1}, Move{1, 0, -1, 1},
                        Move{1, 1, 1, 1}}) {
    base.horizontal_cursor = m.page;
    base.vertical_cursor = m.row;
    EXPECT_EQ(ResultsScreenMoveVertical(Results(), m.direction), m.accepted)
        << "page " << m.page << " row " << m.row << " direction " << m.direction;
  }
}

TEST_F(ResultsScreenTest, TheDrawShowsValuesTimeRanksTitleAndEntry) {
  ResultRecord& best = Best();
  best.values[2] = 1234u;
  best.values[3] = 56u;
  best.values[4] = 7u;
  best.values[6] = 2u;
  best.values[7] = ~0u;  // -1: nothing
  best.values[8] = 6u;   // outside the six rank sprites: nothing
  best.entries[0] = ResultEntry{be_i32{0}, be_u32{89}, be_u32{3}};
  OpenFromMenu();
  struct Time {
    uint32_t frames;
    int digits[5];  // minutes, seconds, tenths
  };
  // Sixty frames make a second. 18438 frames are 307 seconds and 18 frames, so 5 minutes, 7
  // seconds and 18 * 10 / 60 = 3 tenths; 59 frames cut down to 9 tenths.
  for (const Time& t : {Time{0, {0, 0, 0, 0, 0}}, Time{59, {0, 0, 0, 0, 9}}, Time{60, {0, 0, 0, 1, 0}},
                        Time{3600, {0, 1, 0, 0, 0}}, Time{18438, {0, 5, 0, 7, 3}}}) {
    SCOPED_TRACE(t.frames);
    // Written after the opening, since each draw reads the record anew.
    best.values[5] = t.frames;
    const std::vector<uint32_t> ids = Drawn();
    // Value 3 leftwards from its point, then values 4 and 5, then the time.
    const std::vector<uint32_t> head(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), 12));
    // Values are drawn from the last digit to the first, so 1234 gives 4, 3, 2, 1 and 56 gives 6,
    // 5, but the time runs from left to right. That makes 4 + 2 + 1 + 5 = 12 sprites.
    EXPECT_EQ(head, (std::vector<uint32_t>{Large(4), Large(3), Large(2), Large(1), Medium(6), Medium(5), Medium(7),
                                            Medium(t.digits[0]), Medium(t.digits[1]), Medium(t.digits[2]),
                                            Medium(t.digits[3]), Medium(t.digits[4])}));
    const auto entries = draw::test::LayerEntries(kItemLayer);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(float(entries[0]->item.position[1]), 170.0f) << "value 3 at its part of the panel";
    EXPECT_EQ(Count(ids, (*kResultsSeparators)[0]), 1u);
    EXPECT_EQ(Count(ids, (*kResultsRankSprites)[2]), 1u);
    size_t ranks = 0;
    for (const be_u32& rank : *kResultsRankSprites) ranks += Count(ids, rank);
    EXPECT_EQ(ranks, 1u) << "-1 and 6 draw no rank";
    EXPECT_EQ(Count(ids, static_cast<uint32_t>((*kResultsRowTitles)[0].get())), 1u);
    EXPECT_EQ(Count(ids, Small(8)) + Count(ids, Small(9)) + Count(ids, Small(3)), 3u) << "the entry's 89 and 3";
    EXPECT_EQ(Count(ids, kResultsDashSprite), 0u) << "no counter from the menu";
  }
  // The cursor is on row 0, so an entry with key 1 belongs to the other row and its two numbers
  // become dashes.
  best.entries[0].key = 1;
  EXPECT_EQ(Count(Drawn(), kResultsDashSprite), 2u) << "an entry of another row: both dashes";
  Results()->record = 0u;
  EXPECT_TRUE(Drawn().empty()) << "without a record only the panel and objects";
}

TEST_F(ResultsScreenTest, FromTheMergeOnThePagesCounterOrTheDash) {
  // Higher than the stage's 1, so this stage sets no new best.
  Best().values[2] = 100u;
  OpenAtStageEnd(1);
  // At a stage's end the screen draws the overlay's record, so the counter and the key go there
  // and not into the best record.
  ResultRecord& stage = *ResultRecordPtr(GameOverlayGetRecord());
  stage.event_words[0] = 42u;
  // Matches row 0, which keeps the entry's own dashes out of the first draw.
  stage.entries[0].key = 0;
  ASSERT_EQ(Overlay().state, kOverlayResultsShown);
  const std::vector<uint32_t> first = Drawn();
  EXPECT_EQ(Count(first, Small(4)), 1u) << "item 0 is page 0, row 0: its counter 42";
  EXPECT_EQ(Count(first, Small(2)), 1u);
  Results()->screen.horizontal_cursor = 2;
  const std::vector<uint32_t> ids = Drawn();
  EXPECT_EQ(Count(ids, kResultsDashSprite), 3u) << "no item on page 2: the counter's dash with the entry's two";
}

}  // namespace
}  // namespace korvend::ui::test
