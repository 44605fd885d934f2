/*
 * Checks how a build turns input samples into records and what the queries then answer. Source
 * outputs and auxiliary snapshots are the input; builds derive held, pressed, released and repeat
 * data from them, and the pad states copy the game record chosen by their slot. Edges, hold times
 * and histories depend on the build before, so the order and number of Build calls in a test are
 * part of what it checks.
 */
#include "game/controllers/image_constants_controller.h"
#include "game/tasks/image_constants_pad.h"
#include "game/tasks/input_map.h"
#include "pad_input_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace korvend::tasks::test {
namespace {

class PadModuleTest : public PadInputFixture {
 protected:
  void SetUp() override {
    PadInputFixture::SetUp();
    // The sources belong to the shared input map, so they are saved before a test changes them and
    // put back in TearDown.
    saved_sources_[0] = gInputMap->sources[0];
    saved_sources_[1] = gInputMap->sources[1];
  }
  void TearDown() override {
    gInputMap->sources[0] = saved_sources_[0];
    gInputMap->sources[1] = saved_sources_[1];
    PadInputFixture::TearDown();
  }

  // Input source s hands out this block.
  static void SourceOutputs(int s, uint32_t action_bits, float value0) {
    InputSource& source = gInputMap->sources[s];
    source.output_slot = s;
    // A fresh sample replaces the whole output, so bits and values not set below are zero.
    source.output = PadInputSample{};
    source.output.action_bits = action_bits;
    source.output.values[0] = value0;
  }

 private:
  InputSource saved_sources_[kInputSourceCount];
};

// Sample bits 0x1, 0x8 and 0x20 keep their places in the record.
TEST_F(PadModuleTest, EachArrayFollowsItsSampleOfThePass) {
  SourceOutputs(0, 0x1, 0.25f);
  SourceOutputs(1, 0x8, -0.5f);
  // Written before the refresh on purpose: the refresh wipes it, so the first auxiliary array must
  // come out empty. The same write after the refresh reaches record 2 further down.
  flow::gInputStateBlock->snapshots_a.pads[2].action_bits = 0x20;
  flow::RefreshPadSnapshots();
  BuildPadInputs();

  PadInputModule& module = *gPadInputModule;
  for (int i = 0; i < kPadCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Live(i).held, 0x1u) << "every live record follows source 0";
    EXPECT_EQ(Live(i).values[0], 0.25f);
    EXPECT_EQ(State(i).sample_index, i);
    EXPECT_EQ(module.inputs_a[i].held, 0u) << "the auxiliary samples are cleared every pass";
  }
  EXPECT_EQ(State(0).held, 0x1u);
  // Two sources feed the first two pads, source 1 into state 1; states 2 and 3 have none and stay
  // empty.
  EXPECT_EQ(State(1).held, 0x8u);
  EXPECT_EQ(State(1).values[0], -0.5f);
  EXPECT_EQ(State(2).held, 0u);
  EXPECT_EQ(State(3).held, 0u);
  EXPECT_EQ(flow::gInputStateBlock->frame_counter, 1u);

  // Auxiliary sample i feeds record i of the first auxiliary array.
  flow::gInputStateBlock->snapshots_a.pads[2].action_bits = 0x20;
  BuildPadInputs();
  EXPECT_EQ(module.inputs_a[2].held, 0x20u);
  EXPECT_EQ(module.inputs_b[2].held, 0u);
}

TEST_F(PadModuleTest, StatesCopyTheirSlotOrTheBlankRecord) {
  Sample(1).action_bits = 0x8;
  PadInputModule& module = *gPadInputModule;
  // Slot 1 makes state 0 copy game record 1, so it shows that record's 0x8 and not the 0x1 built
  // for pad 0. Its sample_index stays 0, and state 1 still gets the same record.
  module.slots[0] = 1;
  module.suppress[3] = 1;
  Build(0x1);
  EXPECT_EQ(State(0).held, 0x8u) << "state 0 copies game record 1";
  EXPECT_EQ(State(0).sample_index, 0);
  EXPECT_EQ(State(1).held, 0x8u);

  module.slots[0] = 0;
  module.suppress[0] = 1;
  Build(0x1);
  EXPECT_EQ(State(0).held, 0u) << "a suppressed slot gives the blank record";
  EXPECT_EQ(State(0).hold_times[0], 0u);
  // Hold times count builds: 0x1 was held in both, so the record has 2 although the suppressed
  // state shows 0.
  EXPECT_EQ(module.game_inputs[0].hold_times[0], 2u) << "the game record itself keeps building";
}

TEST_F(PadModuleTest, OutsideWordHistoryShiftsOncePerBuild) {
  PadInput& record = Live(0);
  for (uint32_t word : {7u, 8u, 9u}) {
    record.outside_word = word;
    Build(0);
  }
  // The newest word comes first: after builds with 7, 8 and 9 the history reads 9, 8, 7.
  EXPECT_EQ(record.outside_history[0], 9u);
  EXPECT_EQ(record.outside_history[1], 8u);
  EXPECT_EQ(record.outside_history[2], 7u);
}

TEST_F(PadModuleTest, ButtonTestsAndAxesReadTheStates) {
  // Sample bits 9 and 10 become record bits 0x100 and 0x200.
  Sample(0).values[0] = 0.25f;
  Sample(0).values[1] = -0.5f;
  // The four values all differ, so an axis code that read value 2 by mistake would return 0.125
  // and fail.
  Sample(0).values[2] = 0.125f;
  Sample(0).values[3] = 0.75f;
  Build(0x600);
  struct Case {
    int32_t code;
    int32_t first_build;
    int32_t second_build;
  };
  const Case cases[] = {
      {0, 1, 0}, {1, 1, 1}, {2, 1, 0}, {3, 1, 1}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {-1, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TestPadButton(0, c.code), c.first_build) << "code " << c.code;
  // The same bits are held a second time, so codes 0 and 2, which answer to a new press, fall to
  // 0, while 1 and 3, which answer to a held button, stay at 1.
  Build(0x600);
  for (const Case& c : cases) EXPECT_EQ(TestPadButton(0, c.code), c.second_build) << "code " << c.code;
  EXPECT_EQ(TestPadButton(1, 1), 0) << "pad 1 follows sample 1";

  const float off = *core::kVibrationOffLevel;
  // Codes 6, 7 and 8 read values 0, 1 and 3; codes without an axis, such as 2 and 9, give the off
  // level and not 0.
  const std::pair<int32_t, float> axes[] = {{6, 0.25f}, {7, -0.5f}, {8, 0.75f}, {2, off}, {9, off}};
  for (auto [code, value] : axes) EXPECT_EQ(GetPadAxis(0, code), value) << "code " << code;
}

TEST_F(PadModuleTest, KeyPressesShowForOneBuild) {
  uint8_t* keys = flow::GetInputStatusRecord()->keys;
  keys[5] = 1;
  keys[200] = 1;  // beyond the record's 128 keys
  Build(0);
  EXPECT_EQ(IsKeyPressed(5), 1u);
  EXPECT_EQ(gPadInputModule->keys.repeat_events[5] & 1, 1);
  // The key is still down in the status record; only the comparison with the previous build ends
  // the press.
  Build(0);
  EXPECT_EQ(IsKeyPressed(5), 0u);
  EXPECT_EQ(gPadInputModule->keys.held[5] & 1, 1);
  keys[5] = 0;
  Build(0);
  EXPECT_EQ(gPadInputModule->keys.released[5] & 1, 1);
}

// A held key fires at the press, after the first delay, then every interval;
// catch-up passes neither fire nor advance the timer.
TEST_F(PadModuleTest, HeldKeyRepeatsOnFirstPassesOnly) {
  const int delay = *kRepeatFirstDelay;
  const int interval = *kRepeatInterval;
  // Leaves room for four firings. With a delay of 3 and an interval of 1 this is 4 + 3 * 2 = 10
  // frames, and the key fires at 0, 4, 6 and 8.
  const int frames = delay + 1 + 3 * (interval + 1);
  flow::GetInputStatusRecord()->keys[5] = 1;
  std::vector<int> fired;
  for (int frame = 0; frame < frames; ++frame) {
    Build(0);
    if (gPadInputModule->keys.repeat_events[5] & 1) fired.push_back(frame);
    // A catch-up pass follows each frame. If it advanced the timer, the repeats would come in
    // fewer frames than the list below expects.
    Build(0, kCatchUpPass);
    EXPECT_EQ(gPadInputModule->keys.repeat_events[5] & 1, 0) << "catch-up pass after frame " << frame;
  }
  std::vector<int> expected = {0};
  for (int frame = delay + 1; frame < frames; frame += interval + 1) expected.push_back(frame);
  EXPECT_EQ(fired, expected);
}

}  // namespace
}  // namespace korvend::tasks::test
