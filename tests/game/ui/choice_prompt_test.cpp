// The three-choice prompt frame by frame: suppressed for two course rows,
// the answer unreadable while the menu's panel closes, the cursor without
// wrap, moving never confirms, the strip only while the answer is open,
// and the draw of the three lines.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/flow/game_state.h"
#include "game/ui/choice_prompt.h"
#include "game/ui/choice_prompt_calls.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui::test {
namespace {

using core::PadA;
using core::PadDown;
using core::PadUp;

// The prompt is one global object, so the helpers take no argument: they work on gChoicePrompt and
// reach its menu and strip as members inside it.
class ChoicePromptTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    InitChoicePromptRow();
    // Row 0 does not suppress the prompt; with 5 or 13 here, Open would never see it start.
    flow::SetGameValueC(0);
  }
  void TearDown() override {
    crt::RunExitHandlers();
    UiElementsFixture::TearDown();
  }
  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) core::UpdateServices();
  }
  static ChoiceMenu& Menu() { return *PromptMenu(ChoicePromptPtr(gChoicePrompt.address())); }
  static ChoicePrompt& Prompt() { return *gChoicePrompt; }
  static bool StripListed() {
    return core::IsServiceListed(gChoicePrompt.address() + offsetof(ChoicePrompt, strip));
  }
  // Runs a single frame of input. Confirming goes through `pressed` and cursor moves through
  // `repeat`, so a test can send one without the other.
  static void Frame(uint32_t pressed, uint32_t repeat = 0) {
    Press(0, pressed, repeat, repeat);
    Pump();
    Release(0);
  }
  // Started, with the menu's panel open.
  static void Open() {
    ChoicePromptStart();
    // The 30 frames are a limit, so a panel that never opens fails the check below instead of
    // hanging.
    for (int i = 0; i < 30 && UiPanelIsOpen(MenuPanel(PromptMenu(ChoicePromptPtr(gChoicePrompt.address())))) == 0u;
         ++i) {
      Pump();
    }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(Prompt().state, kChoicePromptWaiting);
  }
};

TEST_F(ChoicePromptTest, CourseRowsFiveAndThirteenSuppressThePrompt) {
  for (const auto& [row, suppressed] : {std::pair{5, 1u}, std::pair{13, 1u}, std::pair{0, 0u}, std::pair{6, 0u}}) {
    flow::SetGameValueC(row);
    EXPECT_EQ(ChoicePromptIsSuppressed(), suppressed) << row;
    ChoicePromptStart();
    EXPECT_EQ(core::IsServiceListed(gChoicePrompt.address()), suppressed == 0u) << row;
    ChoicePromptStop();
    // Gives a stopped prompt time to leave the service list, so the next row's check sees the
    // result of its own start.
    Pump(40);
  }
}

TEST_F(ChoicePromptTest, TheAnswerIsReadableOnlyOnceTheMenuHasClosed) {
  Open();
  EXPECT_TRUE(StripListed()) << "the strip shows while the answer is open";
  EXPECT_EQ(ChoicePromptGetChoice(), -1);
  for (int i = 0; i < 3; ++i) Frame(0, PadDown);
  EXPECT_EQ(Menu().cursor, 2) << "no wrap past the last line";
  EXPECT_EQ(Menu().confirmed, 0u) << "moving never confirms";
  Frame(PadA);
  EXPECT_EQ(Menu().confirmed, 1u);
  Pump();
  EXPECT_EQ(Prompt().state, kChoicePromptClosing);
  EXPECT_EQ(ChoicePromptGetChoice(), -1) << "the panel is still closing";
  Pump(3);
  EXPECT_TRUE(core::IsServiceListed(gChoicePrompt.address()));
  EXPECT_FALSE(StripListed()) << "stopped outside state 2";
  // The answer is read once the prompt itself is off the service list, not merely when its panel
  // starts to close.
  for (int i = 0; i < 40 && core::IsServiceListed(gChoicePrompt.address()); ++i) Pump();
  EXPECT_FALSE(core::IsServiceListed(gChoicePrompt.address()));
  EXPECT_EQ(ChoicePromptGetChoice(), 2);
  // The reset returns an address 76 bytes into the menu, not the old answer.
  EXPECT_EQ(ChoicePromptResetChoice(), gChoicePrompt.address() + offsetof(ChoicePrompt, menu) + 76u);
  EXPECT_EQ(ChoicePromptGetChoice(), -1) << "nothing confirmed after the reset";
}

TEST_F(ChoicePromptTest, TheCursorStopsAtTheFirstLineAndEachAnswerComesBack) {
  // Answer 2 is covered by the test above. The second pass reopens the same object, so a choice
  // left from the first would show.
  for (int32_t answer : {0, 1}) {
    Open();
    Frame(0, PadUp);
    EXPECT_EQ(Menu().cursor, 0) << "no wrap before the first line";
    for (int32_t i = 0; i < answer; ++i) Frame(0, PadDown);
    Frame(PadA);
    for (int i = 0; i < 40 && core::IsServiceListed(gChoicePrompt.address()); ++i) Pump();
    EXPECT_EQ(ChoicePromptGetChoice(), answer);
  }
}

TEST_F(ChoicePromptTest, TheMenuDrawsTheThreeAnswers) {
  Open();
  // Clears what the frames in Open drew, so the text below can only come from the direct draw
  // call.
  ForgetDrawnText();
  ChoiceMenuDraw(PromptMenu(ChoicePromptPtr(gChoicePrompt.address())));
  EXPECT_EQ(LastDrawnText(), Text(core::GetLocalizedText(494)));
  // Resetting takes the panel out of its open state at once, with no closing frames to run.
  UiPanelReset(MenuPanel(PromptMenu(ChoicePromptPtr(gChoicePrompt.address()))));
  ForgetDrawnText();
  ChoiceMenuDraw(PromptMenu(ChoicePromptPtr(gChoicePrompt.address())));
  EXPECT_EQ(LastDrawnText(), "") << "nothing while the panel is not open";
}

}  // namespace
}  // namespace korvend::ui::test
