// The game-state services that tasks of a step call: the step report, the
// key table and the frame clear colour.

#include "game/flow/frame_draw_state.h"
#include "game/flow/game_state.h"
#include "game/flow/key_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::flow {
namespace {

class GameStateServicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState)); }
};

TEST_F(GameStateServicesTest, AStepReportCountsOnlyForTheRequestedStep) {
  gGameState->step = 14;
  gGameState->requested_step = 14;
  EXPECT_EQ(SignalStepDone(14), 1);
  EXPECT_EQ(SignalStepDone(14), 1);
  EXPECT_EQ(gGameState->done_count, 2);
  // Another step requested: the report is not counted.
  gGameState->requested_step = 15;
  EXPECT_EQ(SignalStepDone(14), 0);
  EXPECT_EQ(gGameState->done_count, 2);
}

TEST_F(GameStateServicesTest, TheKeyTableAnswersEveryIdUnchanged) {
  for (uint32_t id : {0x60000u, 0x60001u, 0x70002u, 0u}) EXPECT_EQ(LookupKeyTable(id), id);
}

TEST_F(GameStateServicesTest, TheClearColourIsTheUnpackedWord) {
  EXPECT_EQ(SetClearColorPacked(0x80FF7F00u), gFrameClearColor.address());
  EXPECT_EQ(gFrameClearColor.address(), 0x847674B8u);
  const FrameColour& colour = *gFrameClearColor;
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[1], 127.0f / 255.0f);
  EXPECT_FLOAT_EQ(colour[2], 0.0f);
  EXPECT_FLOAT_EQ(colour[3], 128.0f / 255.0f);
}

}  // namespace
}  // namespace korvend::flow
