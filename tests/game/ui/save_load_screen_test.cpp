// The save/load screen (its items, the load question, a sign-out and a
// running content task) and the controller preset screen's vertical move
// and close step.

#include "tests/game/ui/options_fixture.h"
#include "tests/support/content_task_frames.h"

namespace korvend::ui::test {
namespace {

// Runs the save/load and controller preset screens as parts of the options composite. In the
// save/load tests a press starts a content task or opens the load question, and the screen's run
// step acts on the outcome in a later frame, so frames are pumped between an action and its check.
// FinishContent ends the running task, which otherwise holds the screen's input. The preset tests
// call the move and close steps directly on fields they have set.
class SaveLoadScreenTest : public OptionsFixture {
 protected:
  static SaveLoadPtr Screen() { return CompositeSaveLoad(Composite()); }
  static UiLabelSetPtr Question() { return SaveLoadQuestion(Screen()); }
  void OpenSaveLoad() { OpenScreen(Screen().address(), SaveLoadPanel(Screen())); }
  static void FinishContent() {
    korvend::test::FinishContentTask();
  }
};

TEST_F(SaveLoadScreenTest, EachItemStartsItsOperationAndTheScreenStaysOpen) {
  OpenSaveLoad();
  EXPECT_EQ(Screen()->screen.vertical_max, kSaveLoadLastItem);
  EXPECT_EQ(Screen()->screen.text_id_a, 247);
  for (int32_t item : {kSaveLoadSaveSettings, kSaveLoadSaveGameData}) {
    SCOPED_TRACE(item);
    Screen()->screen.vertical_cursor = item;
    PressFor(core::PadA);
    EXPECT_FALSE(services::IsContentTaskIdle()) << "a save started";
    const int32_t cursor = Screen()->screen.vertical_cursor;
    // The task is still running, so a repeated down must not reach the cursor.
    PressFor(0, core::PadDown);
    EXPECT_EQ(Screen()->screen.vertical_cursor, cursor) << "the run step waits for the content task";
    FinishContent();
    // One frame with the task finished, so the screen is running again when the next item is
    // pressed.
    Pump(1);
    EXPECT_TRUE(Listed(Screen().address()));
    EXPECT_EQ(Screen()->closing, 0);
  }
}

TEST_F(SaveLoadScreenTest, TheQuestionLoadsOnItsFirstAnswerOnly) {
  OpenSaveLoad();
  Screen()->screen.vertical_cursor = kSaveLoadLoadSettings;
  PressFor(core::PadA);
  ASSERT_TRUE(Listed(Question().address()));
  EXPECT_EQ(Question()->value, 1) << "it starts on the second answer";
  EXPECT_EQ(Text(Question()->message), "Load your saved settings?");

  // The second answer: nothing loads, and the answer is read again to no effect.
  Question()->value = 1;
  Question()->answered = 1;
  core::StopService(Question().address());
  ASSERT_TRUE(PumpUntil([] { return !Listed(Question().address()); }));
  Pump(3);
  EXPECT_TRUE(services::IsContentTaskIdle()) << "no load";
  // Only the first answer resets the result, so a 1 stays and is read again in later frames
  // without starting a load.
  EXPECT_EQ(UiLabelSetGetResult(Question()), 1) << "not reset";

  // The first answer loads once and resets the question.
  Question()->value = 0;
  Pump(1);
  EXPECT_FALSE(services::IsContentTaskIdle()) << "a load started";
  EXPECT_EQ(UiLabelSetGetResult(Question()), -1) << "reset";
  FinishContent();
  // With the result back at -1, further frames find no answer and start no second load.
  Pump(3);
  EXPECT_TRUE(services::IsContentTaskIdle()) << "loaded once";
}

TEST_F(SaveLoadScreenTest, ASignOutStopsTheQuestionThenClosesTheScreen) {
  OpenSaveLoad();
  Screen()->screen.vertical_cursor = kSaveLoadLoadSettings;
  PressFor(core::PadA);
  // The question must be fully open before the sign-out, so that the stop meets a running service.
  ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(LabelSetPanel(Question())) != 0u; }));
  SignIn(false);
  Pump(1);
  EXPECT_EQ(Question()->base.requested_state, core::kServiceRequestStop);
  EXPECT_EQ(Screen()->closing, 0);
  // The screen closes only after the question has left the service list, so the two steps need
  // separate waits.
  ASSERT_TRUE(PumpUntil([] { return !Listed(Question().address()); }));
  Pump(1);
  EXPECT_EQ(Screen()->closing, 1) << "the next frame closes the screen";
  ASSERT_TRUE(PumpUntil([] { return !Listed(Screen().address()); }));
}

TEST_F(SaveLoadScreenTest, CancelEndsTheScreen) {
  OpenSaveLoad();
  PressFor(core::PadB);
  EXPECT_EQ(Screen()->closing, 1);
  ASSERT_TRUE(PumpUntil([] { return !Listed(Screen().address()); }));
  EXPECT_TRUE(services::IsContentTaskIdle());
}

class ControllerPresetTest : public OptionsFixture {
 protected:
  static ControllerPresetPtr Screen() { return CompositePresets(Composite()); }
};

TEST_F(ControllerPresetTest, RowsFourAndFiveAreRefusedInPresetsZeroAndThree) {
  for (int32_t preset = 0; preset < kControllerPresetCount; ++preset) {
    SCOPED_TRACE(preset);
    Screen()->preset = preset;
    // Gives each row a known button, row % 4, which is where an accepted move must put the
    // horizontal cursor.
    for (int32_t row = 0; row < kControllerPresetRows; ++row) Screen()->maps[preset][row] = row % 4;
    const bool refuses = preset == 0 || preset == 3;
    // Rows 3 and 6 lie just outside the refused pair and show its limits.
    for (int32_t row : {3, 4, 5, 6}) {
      Screen()->screen.vertical_cursor = row;
      // No button has index -1, so it shows whether the move wrote the cursor: in preset 0 row 5
      // leaves it at -1, in preset 1 the same row sets it to 1.
      Screen()->screen.horizontal_cursor = -1;
      Screen()->row_arrows.left_enabled = 0;
      Screen()->row_arrows.right_enabled = 0;
      const bool refused = refuses && (row == 4 || row == 5);
      EXPECT_EQ(ControllerPresetMoveV(Screen(), 1), refused ? 0u : 1u) << "row " << row;
      EXPECT_EQ(Screen()->screen.horizontal_cursor, refused ? -1 : row % 4) << "row " << row;
      // Both arrows are enabled again even when the move is refused, so this check stands outside
      // the condition.
      EXPECT_EQ(Screen()->row_arrows.left_enabled, 1) << "row " << row;
      EXPECT_EQ(Screen()->row_arrows.right_enabled, 1) << "row " << row;
      if (!refused) {
        EXPECT_EQ(Screen()->screen.horizontal_max, kControllerButtonLast);
        EXPECT_EQ(Screen()->screen.horizontal_wrap, 1);
      }
    }
  }
  // Row 10 is accepted but has no button to choose, so the horizontal range shrinks to 0 and
  // doesn't wrap.
  Screen()->screen.vertical_cursor = 10;
  EXPECT_EQ(ControllerPresetMoveV(Screen(), 1), 1u);
  EXPECT_EQ(Screen()->screen.horizontal_max, 0) << "row 10 has no button";
  EXPECT_EQ(Screen()->screen.horizontal_wrap, 0);
}

TEST_F(ControllerPresetTest, TheCloseHidesBothArrowPairsAndClosesThePanel) {
  UiArrowPairOpen(PresetRowArrows(Screen()));
  UiArrowPairOpen(PresetArrows(Screen()));
  for (UiArrowPairPtr pair : {PresetRowArrows(Screen()), PresetArrows(Screen())}) {
    // Placing and nudging give both pairs a state that the close has to clear; otherwise the
    // checks below could hold without it.
    UiArrowPairPlace(pair, 400.0f, 300.0f, 100.0f, 1, 13);
    ASSERT_NE(pair->left.address(), 0u);
    UiArrowPairNudge(pair, 1);
  }
  // No frame runs between open and close, so the panel is caught before it is open and goes
  // straight to idle instead of playing a close.
  OpenOptionsPanel(PresetPanel(Screen()), 17);
  ControllerPresetClose(Screen());
  EXPECT_EQ(UiPanelIsIdle(PresetPanel(Screen())), 1u) << "not yet open: reset";
  for (UiArrowPairPtr pair : {PresetRowArrows(Screen()), PresetArrows(Screen())}) {
    // The arrow objects themselves stay, so the pointers can still be followed; the reset clears
    // their node buffers.
    EXPECT_EQ(pair->left->node_buffer.address(), 0u) << "the left arrow reset";
    EXPECT_EQ(pair->right->node_buffer.address(), 0u) << "the right arrow reset";
    EXPECT_EQ(pair->nudge_direction, 0);
  }
}

}  // namespace
}  // namespace korvend::ui::test
