// The light-set stack: the word's bytes, the point-light slots, push and pop
// with the slot rule for unbalanced use.

#include "game/flow/light_set_stack.h"
#include "game/flow/ltet_records.h"
#include "generated/default/title_image.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <array>

namespace korvend::flow {
namespace {

using Bytes = std::array<uint32_t, 4>;

// Works on the current light-set word of the shared pool and on the slots where pushes save it.
// The word is split here from the top byte down into the main light, two point lights and an
// unused byte, with 255 marking a free point-light slot. Each test starts from a reset pool,
// because the word, the depth and the slots live on between tests.
Bytes CurrentBytes() {
  const uint32_t word = ContextStackGet();
  return {word >> 24, (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
}

class LightSetStackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { ResetContextStack(); }
};

TEST_F(LightSetStackTest, ResetLeavesMainLightZeroAndNoPointLights) {
  // A stale word and depth are planted first, since the fixture's own reset would otherwise hide
  // one that does nothing.
  gLtetPool->light_set = 0x12345678u;
  gLtetPool->stack_depth = 5;
  ResetContextStack();
  EXPECT_EQ(CurrentBytes(), (Bytes{0, 255, 255, 0}));
  EXPECT_EQ(gLtetPool->stack_depth, 0);
  for (const be_u32& slot : gLtetPool->stack_slots) EXPECT_EQ(slot.get(), 0xFFFFFFFFu);
}

TEST_F(LightSetStackTest, SetAndAddSubCodeFillThePointLightsInOrder) {
  gLtetPool->light_set = 0x01020304u;
  ContextStackSet(7);
  EXPECT_EQ(CurrentBytes(), (Bytes{7, 255, 255, 4})) << "the unused byte is kept";
  EXPECT_EQ(ContextStackAddSubCode(50), 1u);
  EXPECT_EQ(ContextStackAddSubCode(51), 1u);
  // The answer is 1 when a free byte was found and 0 when both are taken; the third light is
  // dropped and the word stays as it was.
  EXPECT_EQ(ContextStackAddSubCode(52), 0u);
  EXPECT_EQ(CurrentBytes(), (Bytes{7, 50, 51, 4}));
  // 255 goes into a free byte, which then still reads as free.
  ContextStackSet(7);
  EXPECT_EQ(ContextStackAddSubCode(255), 1u);
  EXPECT_EQ(ContextStackAddSubCode(60), 1u);
  EXPECT_EQ(CurrentBytes(), (Bytes{7, 60, 255, 4}));
}

TEST_F(LightSetStackTest, PopRestoresWhatPushSaved) {
  ContextStackSet(9);
  ContextStackAddSubCode(70);
  const uint32_t saved = ContextStackGet();
  // Saves the current word and then sets a new main light, which also empties both point-light
  // slots.
  ContextStackPushSet(3);
  EXPECT_EQ(CurrentBytes(), (Bytes{3, 255, 255, 0}));
  EXPECT_EQ(gLtetPool->stack_depth, 1);
  ContextStackPop();
  EXPECT_EQ(ContextStackGet(), saved);
  EXPECT_EQ(gLtetPool->stack_depth, 0);
}

TEST_F(LightSetStackTest, UnbalancedUseStaysInTheSlotsAndWarnsOnce) {
  test::LogRecorder log;
  ContextStackSet(4);
  // Main light 4 is saved in slot 0. The first pop brings it back at depth 0; the second takes the
  // depth to -1 and reads slot 0 once more, so 4 stays.
  ContextStackPush();
  ContextStackSet(5);
  ContextStackPop();
  ContextStackPop();
  EXPECT_EQ(gLtetPool->stack_depth, -1);
  EXPECT_EQ(CurrentBytes(), (Bytes{4, 255, 255, 0})) << "slot 0 read again";

  ResetContextStack();
  for (uint32_t k = 0; k < 17; ++k) {
    ContextStackSet(k);
    ContextStackPush();
  }
  EXPECT_EQ(gLtetPool->stack_slots[15].get() >> 24, 16u) << "the seventeenth push overwrote slot 15";
  std::array<uint32_t, 17> popped{};
  for (uint32_t& main : popped) {
    ContextStackPop();
    main = ContextStackGet() >> 24;
  }
  // Push 16 replaced 15 in the last slot. The first pop lowers the depth to 16 and reads slot 15
  // in its place, and the second reads slot 15 properly, so 16 comes out twice and 15 is lost.
  EXPECT_EQ(popped, (std::array<uint32_t, 17>{16, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // The depth itself is not limited to the slots, so 17 pushes and 17 pops still balance to 0.
  EXPECT_EQ(gLtetPool->stack_depth, 0);
  // Depth 16 is met twice, by the last push and by the first pop, but is logged once.
  EXPECT_EQ(log.Texts("flow", spdlog::level::warn),
            (std::vector<std::string>{"light-set stack depth -1 lies outside 0..15; slot 0 is used",
                                      "light-set stack depth 16 lies outside 0..15; slot 15 is used"}));
}

}  // namespace
}  // namespace korvend::flow
