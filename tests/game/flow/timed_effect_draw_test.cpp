// Task 53's draw: which modes show the pulsing prompt and the count panel,
// where they stand and what they show, read back from the draw layers.

#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/flow/image_constants_game_state.h"
#include "game/text/image_constants_text.h"
#include "tests/game/flow/timed_effect_fixture.h"

#include <string>

namespace korvend::flow::test {
namespace {

// Calls the task's draw handler directly for a chosen mode and compares the queued items, in
// order, with expected ones built by small helpers. Draw is the common path: it sets the mode,
// empties the layers, runs the handler and turns the queued entries into Drawn values, while
// DrawPlay first sets up the play step and its player. Updates run separately through RunTaskPass,
// so a pulse counter written by a test holds until the next pass. Mode, step, player record and
// counts are globals that the fixture resets before each test, but within one test they carry over
// from draw to draw.
constexpr float kCentre = kViewWidth / 2;
constexpr uint32_t kPlayerFlagsShowPlayPrompt = 0x2;

// Equality compares the floats exactly, with no tolerance, so an expected position must come out
// to the same value as the handler's.
struct Drawn {
  uint32_t image;
  float x;
  float y;
  uint32_t colour;
  uint32_t flags;
  bool operator==(const Drawn&) const = default;
};

// gtest prints a mismatch through this. It has to stay in Drawn's namespace to be found, and it
// goes back to decimal for the positions.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{" << std::hex << d.image << std::dec << " at " << d.x << ", " << d.y << " colour " << std::hex
             << d.colour << " flags " << d.flags << std::dec << "}";
}

class TimedEffectDrawTest : public TimedEffectTest {
 protected:
  void SetUp() override {
    TimedEffectTest::SetUp();
    // The base SetUp must come first, as it builds the task manager that StartTask uses.
    // StartTask's pass already includes an update, so tests that depend on the pulse set the
    // counter afterwards.
    work_ = &StartTask();
  }

  // The draw handler for a mode; what it queued, in order.
  std::vector<Drawn> Draw(int32_t mode) {
    // The mode is written both to the global record and to the task's own copy, since no update
    // runs here to bring the two together.
    SetMode(mode);
    work_->mode = mode;
    draw::ResetDrawLayers();
    MarkSharedOverlayObject();
    TimedEffectTaskDraw(WorkPtr(*work_));
    EXPECT_TRUE(SharedOverlayObjectDrawn()) << "the overlay object is drawn in every mode";
    std::vector<Drawn> drawn;
    for (auto entry : draw::test::LayerEntries(static_cast<int32_t>(kPromptItemLayer.value()))) {
      const draw::DrawItem& item = entry->item;
      // Submission marks the source of an image it found as set.
      const uint32_t flags = item.flags & ~draw::kDrawSourceSet;
      drawn.push_back({item.image_id, item.position[0], item.position[1], item.colour, flags});
    }
    // The loop above reads a single layer; comparing with the total count catches an item queued
    // on another one.
    EXPECT_EQ(draw::test::QueuedCount(), drawn.size()) << "every item stands on the prompt's layer";
    return drawn;
  }

  // Mode 7 at the play step with a player that shows the play prompt.
  std::vector<Drawn> DrawPlay() {
    SetStep(10);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    player::PlayerRecordAt(0)->play_state = kPlayerFlagsShowPlayPrompt;
    return Draw(7);
  }

  TimedEffectWork* work_ = nullptr;
};

Drawn Prompt(uint32_t image, float y, uint32_t alpha) {
  // The alpha fills the top byte over white: 163 gives 0xA3FFFFFF.
  return {image, kCentre, y, (alpha << 24) | 0xFFFFFFu, kPromptItemFlags};
}
Drawn PanelItem(uint32_t image, float x, float y) { return {image, x, y, 0xFFFFFFFFu, kPanelItemFlags}; }
uint32_t Digit(int d) { return (*CountDigitImageTable)[static_cast<size_t>(d)]; }

TEST_F(TimedEffectDrawTest, ModesWithoutThePromptDrawOnlyTheOverlayObject) {
  // A pulse of 10 would give a visible alpha of 163, so an empty result comes from the mode and
  // not from the fade.
  work_->pulse_counter = 10;
  for (int32_t mode : {0, 2, 6, 7, 8, 9, 10, 11, 12, 14, 16}) {
    EXPECT_EQ(Draw(mode), std::vector<Drawn>{}) << "mode " << mode << " at game step 0";
  }
}

TEST_F(TimedEffectDrawTest, TitleModesDrawPromptEntryTwoAtTheCentrePulsingWithSine) {
  struct Pulse {
    int32_t counter;
    uint32_t alpha;  // |sin(4 x counter degrees)| x 255, truncated
  };
  // Counter 10 gives sin 40 degrees = 0.6428, times 255 = 163.9, cut to 163. Counter 30 passes the
  // peak at 90 degrees: sin 120 = 0.8660 gives 220. The sign of the counter makes no difference.
  const Pulse pulses[] = {{10, 163}, {22, 254}, {30, 220}, {-10, 163}};
  for (int32_t mode : {3, 4, 5, 13}) {
    for (const Pulse& p : pulses) {
      work_->pulse_counter = p.counter;
      EXPECT_EQ(Draw(mode), std::vector<Drawn>{Prompt((*PromptImageTable)[2], kPromptHeight.value(), p.alpha)})
          << "mode " << mode << ", pulse " << p.counter;
    }
  }
}

TEST_F(TimedEffectDrawTest, ThePromptFadesOutAtTheEndOfEachPulse) {
  // These are 0, 180 and 360 degrees, where the sine is zero. The handler is expected to queue no
  // item at all, not one with zero alpha.
  for (int32_t counter : {0, 45, 90}) {
    work_->pulse_counter = counter;
    EXPECT_EQ(Draw(3), std::vector<Drawn>{}) << "pulse " << counter;
  }
}

TEST_F(TimedEffectDrawTest, APlayingPlayerHidesTheTitlePrompt) {
  work_->pulse_counter = 10;
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  player::PlayerRecordAt(0)->play_state = 0x1;
  EXPECT_EQ(Draw(3), std::vector<Drawn>{});
  // Bit 0x1 alone hides the prompt; with 0x40 set as well it is drawn again.
  player::PlayerRecordAt(0)->play_state = 0x41;
  EXPECT_EQ(Draw(3).size(), 1u);
}

TEST_F(TimedEffectDrawTest, ThePlayStepDrawsPromptEntryZeroOnlyWithNoCountLeft) {
  work_->pulse_counter = 10;
  const float py = kCountPanelHeight.value();
  const std::vector<Drawn> out = DrawPlay();
  ASSERT_FALSE(out.empty());
  // The prompt is queued ahead of the panel, so the first item tells whether it was drawn. The
  // panel's label still follows at a count of zero.
  EXPECT_EQ(out[0], Prompt((*PromptImageTable)[0], kPlayPromptHeight.value(), 163));
  EXPECT_EQ(out[1].image, kCountLabelImage);
  EXPECT_EQ(out[1].y, py - text::kTabAdvanceScale.value());

  *settings::gRemainingCount = 3;
  const std::vector<Drawn> with_count = DrawPlay();
  ASSERT_FALSE(with_count.empty());
  EXPECT_EQ(with_count[0].image, kCountLabelImage) << "the option query gives 2: no prompt";
}

TEST_F(TimedEffectDrawTest, ThePlayStepDrawsNothingButTheObjectForAPlayerThatIsNotReady) {
  work_->pulse_counter = 10;
  SetStep(10);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  player::PlayerRecordAt(0)->play_state = 0x1;
  // Uses Draw and not DrawPlay, which would overwrite the play state under test.
  EXPECT_EQ(Draw(7), std::vector<Drawn>{}) << "no flag of 0x6";
  player::PlayerRecordAt(0)->play_state = kPlayerFlagsShowPlayPrompt;
  player::PlayerRecordAt(0)->result_mode = 4;
  EXPECT_EQ(Draw(7), std::vector<Drawn>{}) << "a mode sign";
}

TEST_F(TimedEffectDrawTest, HideBitsAndOffsetsApplyToTheirDrawingForOneUpdate) {
  work_->pulse_counter = 9;  // the update makes it 10
  // Hide bits and offset are set before the pass, whose update makes them hold for the draw that
  // follows.
  SetTimedEffectHideBits(kHidePrompt);
  SetTimedEffectOffset(5.0f, -7.0f);
  tasks::RunTaskPass();
  const std::vector<Drawn> out = DrawPlay();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].image, kCountLabelImage) << "the prompt is hidden";
  EXPECT_EQ(out[0].y, kCountPanelHeight.value() - 7.0f - text::kTabAdvanceScale.value());

  // Only the panel bit is requested this time. The prompt's return at its plain height shows that
  // the earlier bit and offset did not outlast their update.
  SetTimedEffectHideBits(kHideCountPanel);
  tasks::RunTaskPass();
  // Pulse 11: |sin 44 degrees| x 255.
  const Drawn prompt = Prompt((*PromptImageTable)[0], kPlayPromptHeight.value(), 177);
  EXPECT_EQ(DrawPlay(), std::vector<Drawn>{prompt}) << "only the panel is hidden, the offset is gone";
}

TEST_F(TimedEffectDrawTest, ThePanelCentresTheLabelAndTheCount) {
  // The widths left after trimming, 38 and 10. The bank gives a width to the first digit image
  // alone, so 10 for each digit below means that one image measures them all.
  constexpr float kLabel = kLabelWidth - 2;
  constexpr float kDigit = kDigitWidth - 3;
  const float py = kCountPanelHeight.value();
  const float label_y = py - text::kTabAdvanceScale.value();
  const float gap = kCountPanelFirstGap.value();
  const float second_gap = kPointMaxLength.value();
  struct Case {
    int32_t a, b, c;
    std::vector<Drawn> drawn;
  };
  // Total widths: label + count width + 24, or with the two extra counts
  // label + count width + their digits + 44; the left edge is the centre
  // less half of it.
  const float x5 = kCentre - 36;   // 38 + 10 + 24 = 72
  const float x12 = kCentre - 41;  // 38 + 20 + 24 = 82
  const float x3 = kCentre - 61;   // 38 + 10 + 30 + 44 = 122
  // The count of 150 is shown as 99, so it shares the left edge of 12. In the last case the panel
  // starts at 640 - 61 = 579, and the separator stands at 579 + 38 + 10 + 24 + 10 + 10 = 671.
  const Case cases[] = {
      {5, 0, 0, {PanelItem(kCountLabelImage, x5, label_y), PanelItem(Digit(5), x5 + kLabel + gap, py)}},
      {12, 0, 0,
       {PanelItem(kCountLabelImage, x12, label_y), PanelItem(Digit(1), x12 + kLabel + gap, py),
        PanelItem(Digit(2), x12 + kLabel + gap + kDigit, py)}},
      {150, 0, 0,
       {PanelItem(kCountLabelImage, x12, label_y), PanelItem(Digit(9), x12 + kLabel + gap, py),
        PanelItem(Digit(9), x12 + kLabel + gap + kDigit, py)}},
      {5, 3, 12,
       {PanelItem(kCountLabelImage, x3, label_y), PanelItem(Digit(5), x3 + kLabel + gap, py),
        PanelItem(Digit(3), x3 + kLabel + kDigit + 24 + second_gap, py),
        PanelItem(kCountSeparatorImage, x3 + kLabel + kDigit + 24 + kDigit + 10, py),
        PanelItem(Digit(1), x3 + kLabel + kDigit + 24 + kDigit + 10 + second_gap, py),
        PanelItem(Digit(2), x3 + kLabel + kDigit + 24 + kDigit + 10 + second_gap + kDigit, py)}},
  };
  // Every first count here is above zero, which keeps the play prompt out and leaves the panel's
  // items alone in the list.
  for (const Case& c : cases) {
    *settings::gRemainingCount = c.a;
    // These reach the handler through the count hooks; with both at zero the separator and the
    // extra digits are left out.
    gSecondCount = c.b;
    gThirdCount = c.c;
    EXPECT_EQ(DrawPlay(), c.drawn) << "counts " << c.a << ", " << c.b << ", " << c.c;
  }
}

TEST_F(TimedEffectDrawTest, UnlimitedUsesDrawOnlyTheirLabelAtThePanelsPlace) {
  settings::gSettingsBlockA->options.bytes[0] = 4;
  *settings::gRemainingCount = 7;
  // The label takes the centre x and the prompt's flags, unlike the panel items with their
  // computed left edge. The remaining count of 7 adds no digit.
  const Drawn label{kUnlimitedLabelImage, kCentre, kCountPanelHeight.value(), 0xFFFFFFFFu, kPromptItemFlags};
  EXPECT_EQ(DrawPlay(), std::vector<Drawn>{label});
}

}  // namespace
}  // namespace korvend::flow::test
