// The selection scene's choice, with scripted pads: the type buttons and
// their clamp, the variant's wrap, the timer's cancel and confirm, the side
// of the last move and the countdown's tick.

#include "game/audio/sound_calls.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/core/system_state.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_choice.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/pad_input.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::score {
namespace {

// Calls the choice functions directly on a MselWork that the fixture owns, with no task running.
// SetUp builds the heap, timer and controller table, then opens choice input at selection 1 with
// no cues recorded. A test scripts the pad with Press, calls one function, and reads the result
// from the work, the game flags or the cues requested since the last reset. The image is loaded
// once for the suite, so global state carries over from test to test and has to be put back.
class MselChoiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitFrameTimer();
    // Pad slot 0 is global, so a held button left there would move the selection in a later test.
    std::memset(static_cast<void*>(tasks::PadStateSlot(0).get()), 0, sizeof(tasks::PadInput));
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    Pad().connected = 1;
    // The cancel test sets the reset request bit in these global flags; TearDown restores the
    // saved value.
    saved_flags_ = flow::gGameState->flags;
    work_.flags = kMselChoiceInput;
    work_.selection = 1;
    korvend::test::ResetCueRequests();
  }
  void TearDown() override {
    Press(0);
    flow::gGameState->flags = saved_flags_;
  }
  static core::ControllerState& Pad() { return tasks::gInputMap->controllers.controllers[0]; }
  // The two masks live in different records: pressed in the controller table, held in the pad
  // slot. As held defaults to 0, a call with one argument also releases what was held.
  static void Press(uint32_t buttons, uint32_t held = 0) {
    Pad().pressed = buttons;
    tasks::PadStateSlot(0)->held = held;
  }
  static std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> cues;
    for (uint32_t played : korvend::test::PlayedCues()) cues.push_back(played);
    return cues;
  }

  GuestThreadContext thread_;
  MselWork work_{};
  uint32_t saved_flags_ = 0;
};

TEST_F(MselChoiceTest, TheTypeButtonsMoveTheSelectionWithinItsEndsWithTheChangeSound) {
  struct Case {
    const char* name;
    int32_t from;
    uint32_t pressed, held;
    int32_t to;
  };
  for (const Case& c : {Case{"left", 1, 0x8000, 0, 0}, Case{"left's other button", 1, 0x80000, 0, 0},
                        Case{"left held", 1, 0, kMselLeftHeld, 0}, Case{"right", 1, 0x2000, 0, 2},
                        Case{"right held", 1, 0, kMselRightHeld, 2}, Case{"left at 0", 0, 0x8000, 0, 0},
                        Case{"right at 2", 2, 0x20000, 0, 2}, Case{"left and right", 1, 0x8000 | 0x2000, 0, 1}}) {
    SCOPED_TRACE(c.name);
    korvend::test::ResetCueRequests();
    work_.flags = kMselChoiceInput;
    work_.selection = c.from;
    Press(c.pressed, c.held);
    ReadMselChoiceInput(work_);
    EXPECT_EQ(work_.selection, c.to);
    // A clamped end and two opposite buttons both leave the selection alone, and then neither the
    // flag nor the sound may appear. Left at 0 gives to == from, so the expected cue list is
    // empty.
    const bool changed = c.to != c.from;
    EXPECT_EQ((work_.flags & kMselSelectionChanged) != 0u, changed);
    EXPECT_EQ(Sounds(), changed ? std::vector<uint32_t>{kMselTypeSound} : std::vector<uint32_t>{});
  }
  // Clearing the flags removes kMselChoiceInput, so the same left press that took 1 to 0 above
  // must now leave 1.
  work_.flags = 0;
  work_.selection = 1;
  Press(0x8000);
  ReadMselChoiceInput(work_);
  EXPECT_EQ(work_.selection, 1) << "nothing while choice input is closed";
}

TEST_F(MselChoiceTest, TheVariantButtonStepsTheVariantRound) {
  for (int32_t from : {0, 3, -2, 7}) {
    SCOPED_TRACE(from);
    korvend::test::ResetCueRequests();
    work_.flags = kMselChoiceInput;
    work_.variant = from;
    Press(kMselVariantButton);
    ReadMselChoiceInput(work_);
    // A start outside 0 to 3 is brought back by one step: 3 and 7 both step past 3 and give 0, -2
    // becomes -1 and gives 3, and 0 simply gives 1.
    const int32_t expected = from + 1 > 3 ? 0 : (from + 1 < 0 ? 3 : from + 1);
    EXPECT_EQ(work_.variant, expected);
    EXPECT_NE(work_.flags & kMselVariantChanged, 0u);
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{kMselVariantSound});
  }
}

TEST_F(MselChoiceTest, CancelRequestsTheResetAndKeepsTheTimerWhileConfirmEndsTheChoiceNow) {
  work_.phase = kMselChoosing;
  work_.timer = 50;
  StepMselTimer(work_);
  EXPECT_EQ(work_.timer, 49) << "one update off";
  // The layout flag swaps the two buttons: when it is set, A cancels and B confirms.
  Press(core::GetLayoutFlag() ? core::PadA : core::PadB);
  StepMselTimer(work_);
  // The cancelling update does not even take its usual one off, or this would read 48.
  EXPECT_EQ(work_.timer, 49);
  EXPECT_NE(flow::gGameState->flags & flow::kGameFlagResetRequested, 0u);
  Press(core::GetLayoutFlag() ? core::PadB : core::PadA);
  StepMselTimer(work_);
  EXPECT_EQ(work_.timer, 0);
  // Confirm is still pressed here, so 30 staying 30 shows that outside the choosing phase neither
  // the countdown nor the confirm acts.
  work_.phase = kMselOpening;
  work_.timer = 30;
  StepMselTimer(work_);
  EXPECT_EQ(work_.timer, 30) << "the timer runs only while choosing";
}

TEST_F(MselChoiceTest, TheEndsGiveTheSideAndTheMiddleTakesTheSideItWasReachedFrom) {
  struct Case {
    int32_t previous, selection, side_before, side;
  };
  // The side follows the direction of the move: rightward (1 to 2, 0 to 1) gives 1 and leftward
  // gives 0. In the first four cases side_before is the opposite of the result, so doing nothing
  // would fail; the last two have no move and keep the side.
  for (const Case& c : {Case{1, 0, 1, 0}, Case{1, 2, 0, 1}, Case{0, 1, 0, 1}, Case{2, 1, 1, 0}, Case{1, 1, 1, 1},
                        Case{1, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.selection);
    work_.selection = c.selection;
    work_.side = c.side_before;
    UpdateMselSide(work_, c.previous);
    EXPECT_EQ(work_.side, c.side);
  }
}

TEST_F(MselChoiceTest, TheCountdownTicksBelowThreeTwoAndOneUnitsButNotAtZero) {
  const int32_t t = tasks::ScaleByFrameFactorToInt(*kMselUnit);
  // With a unit of 1 the last expected tick, t - 1, would be 0, where no tick is wanted.
  ASSERT_GT(t, 1);
  std::vector<int32_t> ticked;
  // Runs on past zero to the step from -1 to -2, so a tick at or below zero would be caught as
  // well.
  for (int32_t timer = 5 * t; timer > -2; --timer) {
    korvend::test::ResetCueRequests();
    TickMselCountdown(timer, timer - 1);
    // Records the value after the step, so a tick shows as the first value below a boundary: if t
    // were 60, as 179, 119 and 59.
    if (!Sounds().empty()) ticked.push_back(timer - 1);
  }
  EXPECT_EQ(ticked, (std::vector<int32_t>{3 * t - 1, 2 * t - 1, t - 1}));
}

}  // namespace
}  // namespace korvend::score
