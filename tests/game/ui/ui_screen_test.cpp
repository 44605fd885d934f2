// The base screen: the standard input step over a test class that records
// its move, cancel and confirm calls, and the members' start and stop.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/ui/ui_screen.h"

namespace korvend::ui::test {
namespace {

using namespace core;  // PadButtons

// Feeds button masks to UiScreenHandleInput and judges the step by the cursors it leaves and by a
// log of the calls it made. Input tests run on a recording screen whose moves can be refused row
// by row; the last test uses a plain UiScreen with its standard operations instead. Text ids, show
// bytes and label services belong to the same screen, so these tests also check when texts are
// fetched and when scene objects exist. Starting and stopping labels are requests: the objects
// appear and vanish during later UpdateServices passes.
class UiScreenTest : public UiElementsFixture {};

TEST_F(UiScreenTest, HandleInputMovesSkipsRefusedRowsAndPressesButtons) {
  struct Case {
    std::string name;
    // vertical_max is the last row, not the number of rows: with 8 the cursor may rest on 8, and
    // with 3 and wrap the rows are 0 to 3.
    int32_t vertical_max, vertical_wrap, cursor;
    int32_t horizontal_max;
    // Rows whose move the recording screen turns down. The step then offers the next row in the
    // same direction instead of stopping.
    std::set<int32_t> refused;
    // Moves come from repeat and buttons from pressed. held picks the vertical sign: cases going
    // down leave it 0 and get +1, the case going up sets PadUp there as well.
    uint32_t pressed, repeat, held;
    int32_t expected_cursor, expected_column;
    // Expected log in call order. "v+1@7" is a vertical step of +1 that offered row 7, so refused
    // rows are logged too.
    std::vector<std::string> calls;
  };
  const Case kCases[] = {
      {"maximum 0: no vertical step, the horizontal one runs", 0, 0, 0, 3, {}, 0, PadDown | PadRight, 0, 0, 1,
       {"h+1@1"}},
      {"row 7 refused: down from 6 gives 8", 8, 0, 6, 0, {7}, 0, PadDown, 0, 8, 0, {"v+1@7", "v+1@8"}},
      {"down at the end without wrap: buttons run", 8, 0, 8, 0, {}, PadA, PadDown, 0, 8, 0, {"confirm0"}},
      {"up is -1 when the up button is held", 8, 0, 3, 0, {}, 0, PadUp, PadUp, 2, 0, {"v-1@2"}},
      {"cancel wins over confirm", 8, 0, 3, 0, {}, PadA | PadB, 0, 0, 3, 0, {"cancel0"}},
      {"an accepted vertical move ignores horizontal input and buttons", 8, 0, 3, 3, {}, PadA | PadB,
       PadDown | PadRight, 0, 4, 0, {"v+1@4"}},
      {"every row refused with wrap: one lap, cursor restored, buttons run", 3, 1, 1, 0, {0, 1, 2, 3}, PadA,
       PadDown, 0, 1, 0, {"v+1@2", "v+1@3", "v+1@0", "v+1@1", "confirm0"}},
  };
  for (const Case& c : kCases) {
    const UiScreenPtr screen = NewTestScreen();
    screen->vertical_max = c.vertical_max;
    screen->vertical_wrap = static_cast<uint8_t>(c.vertical_wrap);
    screen->vertical_cursor = c.cursor;
    screen->horizontal_max = c.horizontal_max;
    // The refused rows and the call log are shared by the cases, so both are set anew before the
    // input runs.
    RefusedRows() = c.refused;
    ScreenCalls().clear();
    Press(0, c.pressed, c.repeat, c.held);
    // The result is 0 whether the step moved, confirmed or did nothing, so only the cursors and
    // the log tell the cases apart.
    EXPECT_EQ(UiScreenHandleInput(screen), 0u) << c.name;
    EXPECT_EQ(screen->vertical_cursor, c.expected_cursor) << c.name;
    EXPECT_EQ(screen->horizontal_cursor, c.expected_column) << c.name;
    EXPECT_EQ(ScreenCalls(), c.calls) << c.name;
  }
}

TEST_F(UiScreenTest, HandleInputFetchesTheTextsOfTheIdsUntilTheyAreReset) {
  const UiScreenPtr screen = NewTestScreen();
  UiScreenSetTextA(screen, 40);
  UiScreenSetTextB(screen, 45);
  // Setting an id may already fill the text. Zeroing both fields leaves the input step as the one
  // source of the texts checked below.
  ScreenTextPanel(screen)->text = 0;
  ScreenTextStrip(screen)->text = 0;
  UiScreenHandleInput(screen);
  EXPECT_EQ(Text(ScreenTextPanel(screen)->text), "Main text");
  EXPECT_EQ(Text(ScreenTextStrip(screen)->text), "Hint");

  UiScreenStopLabelsAndReset(screen);
  ScreenTextPanel(screen)->text = 0;
  UiScreenHandleInput(screen);
  EXPECT_EQ(ScreenTextPanel(screen)->text, 0u) << "id 818: nothing fetched";
}

TEST_F(UiScreenTest, MembersStartWithTheShowBytesAndEndWithTheirObjects) {
  const UiScreenPtr screen = NewTestScreen();
  // The show byte is set before the start, because UiScreenStartLabels hands it to the panel. The
  // strip keeps its default of 1.
  UiScreenShowLabelA(screen, 0);
  // Leftovers of an earlier use: the start has to clear both the confirmation and the row limit.
  screen->confirmed = 1;
  screen->vertical_max = 5;
  EXPECT_EQ(UiScreenStartLabels(screen), 1u);
  EXPECT_EQ(ScreenTextPanel(screen)->panel_show, 0);
  EXPECT_EQ(ScreenTextStrip(screen)->object_show, 1);
  EXPECT_EQ(screen->confirmed, 0);
  EXPECT_EQ(screen->vertical_max, 0);
  EXPECT_EQ(UiScreenLabelsBusy(screen), 1u);

  UpdateServices();  // both open
  EXPECT_NE(ScreenTextPanel(screen)->panel.frame.address(), 0u);
  EXPECT_NE(ScreenTextStrip(screen)->object.address(), 0u);
  UiScreenStopLabelsAndReset(screen);
  EXPECT_EQ(UiScreenLabelsBusy(screen), 1u) << "listed while they finish";
  // Finishing takes further passes. The limit of 4 turns a label that never ends into a failed
  // check instead of a hang.
  for (int i = 0; i < 4 && UiScreenLabelsBusy(screen); ++i) UpdateServices();
  EXPECT_EQ(UiScreenLabelsBusy(screen), 0u);
  EXPECT_EQ(ScreenTextPanel(screen)->panel.frame.address(), 0u) << "finish destroys the objects";
  EXPECT_EQ(ScreenTextStrip(screen)->object.address(), 0u);
  EXPECT_EQ(screen->text_id_a, kNoText);
}

TEST_F(UiScreenTest, StandardOperationsConfirmAndAccept) {
  const UiScreenPtr screen = New<UiScreen>();
  UiScreenConstruct(screen);
  EXPECT_EQ(screen->text_id_a, kNoText);
  EXPECT_EQ(screen->show_text_panel, 1);
  screen->vertical_max = 2;
  // The button arrives together with a move. The move from row 0 to 1 is accepted and ends the
  // step, so PadA confirms only when pressed again without one.
  Press(0, PadA, PadDown);
  UiScreenHandleInput(screen);
  EXPECT_EQ(screen->vertical_cursor, 1) << "the base move accepts";
  EXPECT_EQ(screen->confirmed, 0);
  Press(0, PadA);
  UiScreenHandleInput(screen);
  EXPECT_EQ(screen->confirmed, 1);
}

}  // namespace
}  // namespace korvend::ui::test
