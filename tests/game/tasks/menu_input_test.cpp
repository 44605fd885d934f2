// Menu input: press searches over the enabled sources, confirm and cancel
// with the button layout, and cursor steps with the repeating directions.

#include "game/tasks/menu_input.h"
#include "input_test_support.h"

#include <string>

namespace korvend::tasks::test {
namespace {

using namespace core;  // PadButtons

class MenuInputTest : public InputMapFixture {};

// The case table runs on one fixture, so both fields of a pad are rewritten before a search and
// nothing carries over. With active at -1 the lowest match wins: start_on 0xC is binary 1100, pads
// 2 and 3 press, and the result is 2.
TEST_F(MenuInputTest, StartPressOfTheLowestConnectedControllerOrOfTheActiveUser) {
  struct Case {
    std::string name;
    int32_t active;
    uint32_t start_on;      // controllers pressing START, bit per controller
    uint32_t connected_on;  // connected controllers, bit per controller
    int32_t expected;
  };
  const Case kCases[] = {
      {"nobody presses", -1, 0x0, 0xF, -1},
      {"lowest of two", -1, 0xC, 0xF, 2},
      {"a disconnected one does not count", -1, 0x3, 0x2, 1},
      {"active user presses", 3, 0xF, 0xF, 3},
      {"only the active user counts", 3, 0x7, 0xF, -1},
  };
  for (const Case& c : kCases) {
    for (int pad = 0; pad < kControllerCount; ++pad) {
      // A is pressed even without START, so a search that took other pressed bits for a match
      // would fail the first case with 0 instead of -1.
      Pad(pad).pressed = (c.start_on >> pad) & 1u ? uint32_t{PadStart | PadA} : uint32_t{PadA};
      Pad(pad).connected = (c.connected_on >> pad) & 1u;
    }
    *gActivePadIndex = c.active;
    EXPECT_EQ(FindStartPress(), c.expected) << c.name;
  }
}

TEST_F(MenuInputTest, ButtonPressSearchesSource0ThenSource1) {
  Press(0, PadA);
  Press(1, PadA);
  EXPECT_EQ(FindButtonPress(PadA, 0), 0) << "both sources press";
  EXPECT_EQ(FindButtonPress(PadA | PadX, 0), 0) << "any bit of the mask";
  EXPECT_EQ(FindButtonPress(PadB, 0), -1);

  SetInputSources(1);
  EXPECT_EQ(FindButtonPress(PadA, 0), 1) << "source 0 disabled";
  SetInputSources(3);
  EXPECT_EQ(FindButtonPress(PadA, 0), -1) << "both disabled";
  EXPECT_EQ(FindConfirmPress(), -1) << "both disabled";

  SetInputSources(2);
  // An index of 4 and one of -1 both count as no controller. Controller 0 still presses A, so the
  // result below comes from the index check and not from idle pads.
  Source(0).controller = 4;
  Source(1).controller = -1;
  EXPECT_EQ(FindButtonPress(PadA, 0), -1) << "no valid controller";
  Source(1).controller = 0;
  // The result is the source index, not the controller index: source 1 reads controller 0 here and
  // the answer is 1.
  EXPECT_EQ(FindButtonPress(PadA, 0), 1) << "source 1 on controller 0";
}

TEST_F(MenuInputTest, EachSearchLooksAtItsOwnWord) {
  // The three words hold different buttons, so a hit tells which word was read: pressed for a
  // second argument of 0, repeat_events for 1, and the held buttons for the mask search.
  Press(1, /*pressed=*/PadA, /*repeat_events=*/PadDown, /*held=*/PadX);
  EXPECT_EQ(FindButtonPress(PadA, 0), 1);
  EXPECT_EQ(FindButtonPress(PadA, 1), -1) << "A is no repeat event";
  EXPECT_EQ(FindButtonPress(PadDown, 1), 1);
  EXPECT_EQ(FindButtonPress(PadDown, 0), -1) << "a timed repeat is no pressed edge";
  EXPECT_EQ(FindButtonMaskPress(PadX), 1);
  EXPECT_EQ(FindButtonMaskPress(PadA), -1) << "pressed but not held";
}

TEST_F(MenuInputTest, ConfirmAndCancelSwapWithTheLayout) {
  struct Case {
    uint8_t layout;
    uint32_t pressed;
    int32_t confirm;
    int32_t cancel;
  };
  const Case kCases[] = {
      {0, PadA, 1, -1},
      {0, PadB, -1, 1},
      {1, PadA, -1, 1},
      {1, PadB, 1, -1},
  };
  for (const Case& c : kCases) {
    gSystemState->layout_flag = c.layout;
    // Press replaces the whole pressed word, so the button of the previous case is gone before
    // confirm and cancel are searched.
    Press(1, c.pressed);
    EXPECT_EQ(FindConfirmPress(), c.confirm) << "layout " << int{c.layout} << ", pressed " << c.pressed;
    EXPECT_EQ(FindCancelPress(), c.cancel) << "layout " << int{c.layout} << ", pressed " << c.pressed;
  }
}

// The cursor runs from 0 to last inclusive. The field moved is the step's return value, expected
// is the cursor left behind: a wrap upwards from 0 with last 5 gives 1 and leaves 5.
struct StepCase {
  std::string name;
  int32_t cursor;
  int32_t last;
  uint8_t wrap;
  uint32_t events0;  // repeat events of controller 0
  uint32_t events1;  // and of controller 1
  int32_t expected;
  int32_t moved;
};

class MenuCursorTest : public MenuInputTest {
 protected:
  template <typename Step>
  void Check(const StepCase& c, Step step) {
    // The step functions take a guest pointer to a big-endian integer, so the cursor lives in
    // guest scratch memory, which must outlast the reads below.
    GuestStackScratch scratch(sizeof(be_i32));
    GuestPtr<be_i32> cursor(scratch.address());
    *cursor = c.cursor;
    // Only repeat_events is filled and the pressed word stays 0, so a step that read fresh presses
    // would not move.
    Press(0, 0, c.events0);
    Press(1, 0, c.events1);
    EXPECT_EQ(step(cursor, c.last, c.wrap), c.moved) << c.name;
    EXPECT_EQ(cursor->get(), c.expected) << c.name;
  }
};

TEST_F(MenuCursorTest, VerticalSteps) {
  // In the "up wins over down" case, down is on source 0 and up on source 1. The cursor goes from
  // 3 to 2, so the direction decides before the source order does.
  const StepCase kCases[] = {
      {"up at the top stops", 0, 5, 0, PadUp, 0, 0, 0},
      {"up at the top wraps", 0, 5, 1, PadUp, 0, 5, 1},
      {"down at the bottom stops", 5, 5, 0, PadDown, 0, 5, 0},
      {"down at the bottom wraps", 5, 5, 1, PadDown, 0, 0, 1},
      {"stick up", 3, 5, 0, PadLStickUp, 0, 2, 1},
      {"stick down on source 1", 3, 5, 0, 0, PadLStickDown, 4, 1},
      {"up wins over down", 3, 5, 0, PadDown, PadUp, 2, 1},
      {"sideways moves nothing", 3, 5, 1, PadLeft | PadRight | PadLStickLeft | PadRStickUp, 0, 3, 0},
      {"no events", 3, 5, 1, 0, 0, 3, 0},
  };
  for (const StepCase& c : kCases) Check(c, StepMenuCursor);
}

TEST_F(MenuCursorTest, HorizontalSteps) {
  const StepCase kCases[] = {
      {"left at the start stops", 0, 2, 0, PadLeft, 0, 0, 0},
      {"left at the start wraps", 0, 2, 1, PadLStickLeft, 0, 2, 1},
      {"right at the end wraps", 2, 2, 1, 0, PadRight, 0, 1},
      {"stick right", 0, 2, 0, PadLStickRight, 0, 1, 1},
      {"left wins over right", 1, 2, 0, PadRight, PadLeft, 0, 1},
      {"up and down move nothing", 1, 2, 1, PadUp | PadDown | PadLStickUp, 0, 1, 0},
  };
  for (const StepCase& c : kCases) Check(c, StepMenuCursorHorizontal);
}

TEST_F(MenuCursorTest, OnlyEnabledSourcesWithAControllerStepTheCursor) {
  // An argument of 0 turns source 1 off, so the up event on controller 1 must leave the cursor at
  // 3.
  SetInputSources(0);
  Check({"source 1 disabled", 3, 5, 0, 0, PadUp, 3, 0}, StepMenuCursor);
  SetInputSources(2);
  Source(0).controller = 4;
  Check({"source 0 has no controller", 3, 5, 0, PadUp, 0, 3, 0}, StepMenuCursor);
}

TEST_F(MenuCursorTest, ANullCursorIsNoStep) {
  // Events for both functions are pending and wrap is on, so only the null cursor can keep them
  // from reporting a step.
  Press(0, 0, PadDown | PadRight);
  EXPECT_EQ(StepMenuCursor(GuestPtr<be_i32>(), 5, 1), 0);
  EXPECT_EQ(StepMenuCursorHorizontal(GuestPtr<be_i32>(), 5, 1), 0);
}

}  // namespace
}  // namespace korvend::tasks::test
