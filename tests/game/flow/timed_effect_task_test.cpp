// Task 53's update: the channels over many updates, the blink bit and the
// output hooks.

#include "tests/game/flow/timed_effect_fixture.h"

#include <string>

namespace korvend::flow::test {
namespace {

// Mode 10 keeps the blink bit away, so only the channels give bits.
class TimedEffectChannelTest : public TimedEffectTest {
 protected:
  // Mode 10 is set after the base fixture's own setup, so it is the mode in force when a test body
  // starts.
  void SetUp() override {
    TimedEffectTest::SetUp();
    SetMode(10);
  }
  // One pass of the task; its output bits.
  static uint32_t Update(const TimedEffectWork& work) {
    // The bits are read back after the pass, so `work` must be the work area of the task that the
    // pass runs.
    tasks::RunTaskPass();
    return work.output_bits;
  }
};

// A second request counts its frames from the point reached: elapsed 10 plus 30 gives a duration
// of 40, neither 60 nor a restart from 0. The 40 updates after it therefore light 30 times and
// stay dark for 10.
TEST_F(TimedEffectChannelTest, AnEffectRunsExactlyItsFramesAndARepeatExtendsItFromThatPoint) {
  SeedKind(0, 1, 1, {0});
  TimedEffectWork& work = StartTask();
  TriggerTimedEffect(0, 30);
  for (int frame = 0; frame < 10; ++frame) ASSERT_EQ(Update(work), 0x10u) << frame;
  TriggerTimedEffect(0, 30);
  EXPECT_EQ(work.channels[1].duration, 40);
  EXPECT_EQ(work.channels[1].elapsed, 10);
  int lit = 0;
  for (int frame = 0; frame < 40; ++frame) lit += Update(work) == 0x10u ? 1 : 0;
  EXPECT_EQ(lit, 30);
  EXPECT_EQ(work.channels[1].duration, 0) << "a finished channel is retired by the next scan";
}

// The lower channel number wins, although channel 3 was requested first. Kind 5 gives 0x14 for its
// 3 updates while channel 3 stays at elapsed 0, so kind 8 still has its full 5 updates of 0xC
// afterwards.
TEST_F(TimedEffectChannelTest, AChannelWaitsWithoutAdvancingWhileALowerOneRuns) {
  SeedKind(5, 1, 1, {0});
  SeedKind(8, 3, 1, {0});
  TimedEffectWork& work = StartTask();
  TriggerTimedEffect(8, 5);
  TriggerTimedEffect(5, 3);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Update(work), 0x14u) << frame;
    EXPECT_EQ(work.channels[3].elapsed, 0) << frame;
  }
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Update(work), 0xCu) << frame;
  EXPECT_EQ(Update(work), 0u);
  EXPECT_EQ(work.channels[1].duration, 0);
  EXPECT_EQ(work.channels[3].duration, 0);
}

// A request for 1 frame covers just the next update. Repeating it before each pass keeps 0x8 lit
// without a gap, and the first pass without a request is already dark.
TEST_F(TimedEffectChannelTest, AnEffectRequestedEveryFrameEndsTheFrameAfterTheLastRequest) {
  SeedKind(9, 4, 1, {0});
  TimedEffectWork& work = StartTask();
  for (int frame = 0; frame < 5; ++frame) {
    TriggerTimedEffect(9, 1);
    EXPECT_EQ(Update(work), 0x8u) << frame;
  }
  EXPECT_EQ(Update(work), 0u);
}

TEST_F(TimedEffectChannelTest, EachKindGivesItsBitsFromItsPatternStep) {
  struct Case {
    int32_t kind;
    int32_t step_frames;
    std::vector<uint32_t> pattern;
    std::vector<uint32_t> bits;  // one per update
  };
  // The step advances once per step length and wraps after the last one. Kind 4 with {0, 1, 2} and
  // a length of 2 gives 0x8, 0x8, 0x4, 0x4, 0x10, 0x10, and the seventh update is back at step 0
  // with 0x8. A pattern value has no meaning of its own: 0 gives 0x10 for kind 0 but no bits for
  // kind 1.
  const Case cases[] = {
      {0, 1, {0}, {0x10, 0x10}},
      {1, 1, {0, 5}, {0, 0x10, 0}},
      {2, 1, {0}, {0xFFFFFFFF}},
      {3, 1, {1, 0}, {0xFFFFFFFF, 0}},
      {4, 1, {0, 1, 2, 3, 9}, {0x8, 0x4, 0x10, 0, 0, 0x8}},
      {4, 2, {0, 1, 2}, {0x8, 0x8, 0x4, 0x4, 0x10, 0x10, 0x8}},
      {4, 0, {1, 0}, {0x4, 0x4, 0x4}},   // no step length: step 0
      {4, -2, {2, 0}, {0x10, 0x10}},     // a negative step length counts as none
      {5, 1, {0}, {0x14}},
      {6, 1, {1, 0}, {0x10, 0}},
      {7, 1, {0, 1}, {0, 0x10}},
      {8, 1, {0}, {0xC}},
      {9, 1, {0}, {0x8}},
      {10, 1, {0}, {0x18}},
  };
  for (const Case& c : cases) {
    SeedKind(c.kind, 0, c.step_frames, c.pattern);
    TimedEffectWork& work = StartTask();
    // The duration equals the number of expected entries, so a 0 in the list comes from the
    // pattern and not from an effect that has run out.
    TriggerTimedEffect(c.kind, static_cast<int32_t>(c.bits.size()));
    std::vector<uint32_t> bits;
    for (size_t frame = 0; frame < c.bits.size(); ++frame) bits.push_back(Update(work));
    EXPECT_EQ(bits, c.bits) << "kind " << c.kind << ", step length " << c.step_frames;
  }
}

// The negative count replaces the seeded one. Step 0 holds value 1, which kind 4 turns into 0x4;
// had the steps advanced, the second update would read value 2 and give 0x10.
TEST_F(TimedEffectChannelTest, ANegativeStepCountUsesStepZero) {
  SeedKind(4, 0, 1, {1, 2});
  (*TimedEffectKindTable)[4].step_count = -2;
  TimedEffectWork& work = StartTask();
  TriggerTimedEffect(4, 3);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Update(work), 0x4u) << frame;
}

// Hook 0 gets the bits that were lit and no longer are, hook 1 the whole set now lit, and both are
// called on each update even when the value is 0. On the third update kind 8 follows kind 0, so
// hook 0 gets 0x10 and hook 1 gets 0xC.
TEST_F(TimedEffectChannelTest, TheHooksReceiveTheBitsTurnedOffAndTheBitsOn) {
  SeedKind(0, 0, 1, {0});
  SeedKind(8, 1, 1, {0});
  TimedEffectWork& work = StartTask();
  TriggerTimedEffect(0, 2);
  TriggerTimedEffect(8, 1);
  gHookCalls.clear();
  for (int frame = 0; frame < 4; ++frame) Update(work);
  const std::vector<std::pair<int, uint32_t>> expected = {{0, 0x0}, {1, 0x10}, {0, 0x0}, {1, 0x10},
                                                          {0, 0x10}, {1, 0xC}, {0, 0xC}, {1, 0x0}};
  EXPECT_EQ(gHookCalls, expected);
  EXPECT_EQ(work.previous_output_bits, 0u);
}

// The hold word blanks the output without stopping the channel. With 10 frames requested there is
// still time left at the third update, when both conditions are lifted and 0x10 shows.
TEST_F(TimedEffectChannelTest, TheFrameRecordsHoldWordAndModeNineClearEveryBit) {
  SeedKind(0, 0, 1, {0});
  TimedEffectWork& work = StartTask();
  TriggerTimedEffect(0, 10);
  gGameFrameRecord->hold_word = 1;
  EXPECT_EQ(Update(work), 0u);
  EXPECT_EQ(work.channels[0].elapsed, 1) << "the channel runs all the same";
  gGameFrameRecord->hold_word = 0;
  SetMode(9);
  EXPECT_EQ(Update(work), 0u);
  SetMode(10);
  EXPECT_EQ(Update(work), 0x10u);
}

// The setters fill pending fields. The first update moves them into effect and the second, with no
// new request, falls back to 0, so a caller has to repeat the request for each update it should
// cover.
TEST_F(TimedEffectChannelTest, OneFrameSettingsAreInEffectForExactlyOneUpdate) {
  TimedEffectWork& work = StartTask();
  SetTimedEffectHideBits(kHidePrompt | kHideCountPanel);
  SetTimedEffectOffset(5.0f, -7.0f);
  Update(work);
  EXPECT_EQ(work.hide_bits, kHidePrompt | kHideCountPanel);
  EXPECT_EQ(work.offset_x, 5.0f);
  EXPECT_EQ(work.offset_y, -7.0f);
  Update(work);
  EXPECT_EQ(work.hide_bits, 0u);
  EXPECT_EQ(work.offset_x, 0.0f);
  EXPECT_EQ(work.offset_y, 0.0f);
}

class TimedEffectBlinkTest : public TimedEffectTest {
 protected:
  // The blink step alone on a work area whose counter reaches n.
  static bool BlinksAt(TimedEffectWork& work, int32_t n) {
    // The step adds 1 before it tests the counter, so starting from n - 1 tests n itself.
    work.blink_counter = n - 1;
    // Cleared first, so that a bit left by an earlier call is not taken for this one's result.
    work.output_bits = 0;
    UpdateBlinkBit(WorkPtr(work));
    return (work.output_bits & kBlinkBit) != 0u;
  }
};

// The 90 passes cover two cycles of 45 frames. Reducing the counter by the cycle length makes both
// cycles give the same list, 30 to 44.
TEST_F(TimedEffectBlinkTest, TheBitIsOnForTheLastFifteenFramesOfEveryCycle) {
  TimedEffectWork& work = StartTask();
  std::vector<int32_t> on;
  for (int frame = 0; frame < 90; ++frame) {
    tasks::RunTaskPass();
    if ((work.output_bits & kBlinkBit) != 0u) on.push_back(work.blink_counter % kBlinkCycleFrames);
  }
  std::vector<int32_t> expected;
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (int32_t n = 30; n < 45; ++n) expected.push_back(n);
  }
  EXPECT_EQ(on, expected);
}

TEST_F(TimedEffectBlinkTest, AHoldRemovesTheBitForOneUpdateOnly) {
  TimedEffectWork& work = StartTask();
  // From 30 both passes fall inside the lit window, so only the hold can make the first one dark.
  work.blink_counter = 30;
  HoldTimedEffectBlink(1);
  tasks::RunTaskPass();
  EXPECT_EQ(work.output_bits & kBlinkBit, 0u);
  tasks::RunTaskPass();
  EXPECT_EQ(work.output_bits & kBlinkBit, kBlinkBit);
}

TEST_F(TimedEffectBlinkTest, GameplayBlinksOnlyAtThePlayStepWithCountsLeftAndAnIdlePlayer) {
  struct Case {
    const char* name;
    int32_t step;
    int32_t count;
    uint8_t option_byte;
    int32_t category;
    int32_t state;
    bool blinks;
  };
  // The second and fourth rows differ only in the option byte: with a count of 0, the value 4
  // still allows the blink and 0 does not. The other dark rows each change one value of the first
  // row.
  const Case cases[] = {
      {"counts left", 10, 2, 0, 0, 0, true},
      {"unlimited uses", 10, 0, 4, 0, 0, true},
      {"another step", 9, 2, 0, 0, 0, false},
      {"no count left", 10, 0, 0, 0, 0, false},
      {"a player category", 10, 2, 0, 1, 0, false},
      {"a mode sign", 10, 2, 0, 0, 3, false},
  };
  TimedEffectWork& work = StartTask();
  // The loop edits player record 0, so that record has to be the current one.
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  SetMode(7);
  for (const Case& c : cases) {
    SetStep(c.step);
    *settings::gRemainingCount = c.count;
    settings::gSettingsBlockA->options.bytes[0] = c.option_byte;
    player::PlayerRecordAt(0)->continue_choice = c.category;
    player::PlayerRecordAt(0)->result_mode = c.state;
    EXPECT_EQ(BlinksAt(work, 30), c.blinks) << c.name;
    // Counter 29 is one frame before the window, so even the rows that allow the blink must be
    // dark there.
    EXPECT_FALSE(BlinksAt(work, 29)) << c.name;
  }
}

TEST_F(TimedEffectBlinkTest, ModesNineAndTenNeverBlink) {
  TimedEffectWork& work = StartTask();
  for (int32_t mode : {0, 3, 9, 10, 13}) {
    SetMode(mode);
    const bool expected = mode != 9 && mode != 10;
    for (int32_t n = 30; n < 45; ++n) ASSERT_EQ(BlinksAt(work, n), expected) << "mode " << mode << ", frame " << n;
  }
}

}  // namespace
}  // namespace korvend::flow::test
