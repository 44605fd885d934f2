#include "game/tasks/image_constants_pad.h"
#include "pad_input_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvend::tasks::test {
namespace {

// Sample bit 0 lands on record bit 0.
constexpr uint32_t kBit = 0x1;

class PadRecordTest : public PadInputFixture {};

TEST_F(PadRecordTest, EdgesShowInOneBuildAndHoldTimesSurviveTheReleaseBuild) {
  Build(kBit);
  EXPECT_EQ(Live(0).held, kBit);
  EXPECT_EQ(Live(0).pressed, kBit);
  EXPECT_EQ(Live(0).toggles, kBit);
  EXPECT_EQ(Live(0).hold_times[0], 1u);

  // A catch-up pass of the same frame sees no new edge but still counts.
  Build(kBit, kCatchUpPass);
  EXPECT_EQ(Live(0).pressed, 0u);
  EXPECT_EQ(Live(0).held, kBit);
  EXPECT_EQ(Live(0).hold_times[0], 2u);

  for (int i = 2; i < 40; ++i) Build(kBit);
  EXPECT_EQ(Live(0).hold_times[0], 40u);

  Build(0);
  EXPECT_EQ(Live(0).released, kBit);
  EXPECT_EQ(Live(0).held, 0u);
  EXPECT_EQ(Live(0).hold_times[0], 40u) << "the release build still shows the hold";

  Build(0);
  EXPECT_EQ(Live(0).released, 0u);
  EXPECT_EQ(Live(0).hold_times[0], 0u);

  Build(kBit);
  EXPECT_EQ(Live(0).toggles, 0u) << "the second press flips the toggle back";
}

TEST_F(PadRecordTest, ActionBitsAreRemappedAndUnmappedOnesDropped) {
  constexpr uint32_t kDropped = 0;
  const uint32_t expected[32] = {
      0x00000001, 0x00000004, 0x00000002, 0x00000008, kDropped,   0x00000020, 0x00000010, 0x00000080,
      0x00000040, 0x00000100, 0x00000200, 0x00000400, 0x00000800, 0x00001000, 0x00002000, 0x00004000,
      0x00008000, 0x00010000, 0x00020000, 0x00040000, 0x00080000, 0x00100000, kDropped,   kDropped,
      kDropped,   0x02000000, 0x01000000, 0x08000000, 0x04000000, kDropped,   kDropped,   kDropped,
  };
  for (int bit = 0; bit < 32; ++bit) {
    SCOPED_TRACE(bit);
    Build(1u << bit);
    EXPECT_EQ(Live(0).held, expected[bit]);
  }
}

TEST_F(PadRecordTest, SecondPressWithinTheWindowIsADoubleTapAndATapAfterItStartsAfresh) {
  const int window = *kDoubleTapWindow;
  Build(kBit);
  EXPECT_EQ(Live(0).double_taps, 0u);
  // Catch-up passes do not run the window down.
  for (int i = 0; i < 3 * window; ++i) Build(0, kCatchUpPass);
  for (int i = 1; i < window; ++i) Build(0);
  Build(kBit);
  EXPECT_EQ(Live(0).double_taps, kBit) << "press at the last build of the window";

  Build(0);
  Build(kBit);
  EXPECT_EQ(Live(0).double_taps, 0u) << "a third press starts a new wait";
  Build(0);
  Build(kBit);
  EXPECT_EQ(Live(0).double_taps, kBit);
}

TEST_F(PadRecordTest, PressAfterTheWindowIsNoDoubleTap) {
  const int window = *kDoubleTapWindow;
  Build(kBit);
  for (int i = 1; i <= window; ++i) Build(0);
  Build(kBit);
  EXPECT_EQ(Live(0).double_taps, 0u);
}

// Held through first passes each followed by a catch-up pass: fires at the
// press, after the first delay, then every interval, and turns fast once the
// repeats pass the fast count; catch-up passes never fire.
TEST_F(PadRecordTest, HeldBitRepeatsOnFirstPassesOnlyAndTurnsFast) {
  const int delay = *kRepeatFirstDelay;
  const int interval = *kRepeatInterval;
  const int fast_count = *kRepeatFastCount;
  // The fire that takes the count past the fast count.
  const int last_slow_fire = delay + 1 + fast_count * (interval + 1);
  const int frames = last_slow_fire + 3 * (interval + 1);

  std::vector<int> fired;
  for (int frame = 0; frame < frames; ++frame) {
    SCOPED_TRACE(frame);
    // Fast from the build after the fire that passes the fast count.
    Build(kBit);
    if (Live(0).repeats & kBit) fired.push_back(frame);
    EXPECT_EQ(Live(0).fast_repeats, Live(0).repeats | (frame > last_slow_fire ? kBit : 0u));
    Build(kBit, kCatchUpPass);
    EXPECT_EQ(Live(0).repeats, 0u) << "catch-up pass";
    EXPECT_EQ(Live(0).fast_repeats, frame >= last_slow_fire ? kBit : 0u) << "catch-up pass";
  }

  std::vector<int> expected = {0};
  for (int frame = delay + 1; frame < frames; frame += interval + 1) expected.push_back(frame);
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(Live(0).hold_times[0], static_cast<uint32_t>(2 * frames));

  Build(0);
  Build(kBit);
  EXPECT_EQ(Live(0).fast_repeats, kBit) << "a new press starts slow again";
  EXPECT_EQ(Live(0).repeats, kBit);
  Build(kBit);
  EXPECT_EQ(Live(0).fast_repeats, 0u);
}

TEST_F(PadRecordTest, PressInACatchUpPassFiresAtOnce) {
  Build(kBit, kCatchUpPass);
  EXPECT_EQ(Live(0).repeats, kBit);
  EXPECT_EQ(Live(0).pressed, kBit);
}

}  // namespace
}  // namespace korvend::tasks::test
