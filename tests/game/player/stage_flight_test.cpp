// The main player flown through stage 0's parameters by frames of the
// state step: it banks and turns as it steers sideways, climbs to the
// ceiling's soft zone and no further, runs at the lever's speeds and rolls
// on a quick left-right flick; and frames of the stage's tasks advance the
// travelled distance until the node script ends.

#include "game/nodes/manager_flags.h"
#include "game/nodes/node_data.h"
#include "game/nodes/node_manager_task.h"
#include "game/player/player_motion.h"
#include "game/player/player_stage_setup.h"
#include "game/player/player_tasks.h"
#include "tests/game/nodes/node_data_install.h"
#include "tests/game/player/player_stage_fixture.h"

#include <cmath>

namespace korvend::player {
namespace {

class StageFlightTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    PlayerRecord& r = Record(0);
    r.play_state = kPlayInPlay;
    r.model_scale = 1.0f;
    ResetPlayerForStage(Guest(0));
    r.state = 2;
    r.previous_state = 2;
    r.clip_rate = 1.0f;
    r.top_speed_scale = 1.0f;
  }
  static void Fly(int frames, float side, float climb, float lever = 0.0f) {
    PlayerRecord& r = Record(0);
    for (int i = 0; i < frames; ++i) {
      r.axis_a = side;
      r.axis_b = climb;
      r.speed_factor = lever;
      UpdatePlayerMotion(Guest(0));
    }
  }
};

TEST_F(StageFlightTest, SteeringSidewaysBanksAndTurnsWithinAFewFrames) {
  PlayerRecord& r = Record(0);
  Fly(8, 1.0f, 0.0f);
  EXPECT_GT(float{r.held_steer_x}, 0.9f) << "answers the stick within a few frames";
  EXPECT_GT(float{r.body_offset[0]}, 0.0f) << "moves to the right";
  EXPECT_LT(float{r.display_rotation[2]}, 0.0f) << "banks";
  EXPECT_LT(float{r.display_rotation[1]}, 0.0f) << "turns";
  EXPECT_LT(float{r.body_offset[2]}, 0.0f) << "flies forward";
  Fly(30, 0.0f, 0.0f);
  EXPECT_LT(std::fabs(float{r.display_rotation[2]}), 0.05f) << "levels out once the stick is let go";
}

TEST_F(StageFlightTest, ClimbStopsInTheCeilingsSoftZone) {
  PlayerRecord& r = Record(0);
  const float start = r.position[1];
  Fly(5, 0.0f, 1.0f);
  EXPECT_GT(float{r.position[1]}, start) << "climbs";
  Fly(2000, 0.0f, 1.0f);
  const float ceiling = Param(0, kCeiling);
  EXPECT_GE(float{r.position[1]}, ceiling - 1.0f);
  EXPECT_LE(float{r.position[1]}, ceiling + Param(0, kHeightMargin));
  Fly(3000, 0.0f, -1.0f);
  EXPECT_GE(float{r.position[1]}, Param(0, kRiseCeiling) - Param(0, kHeightMargin)) << "and the floor's";
}

TEST_F(StageFlightTest, LeverBoostsAndBrakes) {
  PlayerRecord& r = Record(0);
  Fly(1, 0.0f, 0.0f, 1.0f);
  const float boost = -float{r.body_offset[2]};
  Fly(1, 0.0f, 0.0f, -1.0f);
  const float brake = -float{r.body_offset[2]};
  Fly(1, 0.0f, 0.0f, 0.0f);
  const float normal = -float{r.body_offset[2]};
  EXPECT_GT(boost, normal);
  EXPECT_LT(brake, normal);
  EXPECT_GT(brake, 0.0f);
}

TEST_F(StageFlightTest, QuickFlickRollsAFullTurn) {
  PlayerRecord& r = Record(0);
  Fly(6, 1.0f, 0.0f);
  Fly(1, 0.0f, 0.0f);
  Fly(1, -1.0f, 0.0f);
  Fly(1, 0.0f, 0.0f);
  ASSERT_EQ(r.mode_b, 2) << "rolling";
  int frames = 0;
  float widest = 0.0f;
  while (r.mode_b == 2 && frames < 600) {
    Fly(1, 0.0f, 0.0f);
    widest = std::fmax(widest, std::fabs(float{r.roll_angle}));
    ++frames;
  }
  EXPECT_LT(frames, 600);
  EXPECT_EQ(r.mode_b, 1) << "finished";
  Fly(1, 0.0f, 0.0f);
  EXPECT_EQ(r.mode_b, 0) << "no camera holds it";
  EXPECT_FLOAT_EQ(widest, *kRollFullTurn);
}

TEST_F(StageFlightTest, FramesOfTheStageAdvanceTheShownDistanceUntilTheNodeScriptEnds) {
  // Stage 0's script: an exempt node at the start, which never blocks once
  // active, and the last record at 30.
  constexpr int32_t kLastThreshold = 30;
  nodes::test::InstallNodeData(nodes::test::StageZeroScript(
      {{0x1, 0, {nodes::test::Descriptor(1, 0x40000)}}, {0x1, kLastThreshold, {nodes::test::Descriptor(2, 0x40000)}}}));
  // The stage start's order: the player tasks, then the node manager.
  ASSERT_EQ(PlayerTasksCreate(0), 1u);
  ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
  PlayerRecord& r = Record(0);
  float shown = r.scalar_a;
  tasks::RunTaskPass();
  EXPECT_EQ(float{r.scalar_a}, shown) << "the node manager's first frame end comes after the player's";
  int frames = 1;
  while (nodes::TestTask7Flag4() == 0u && frames < 100) {
    tasks::RunTaskPass();
    ++frames;
    EXPECT_GT(float{r.scalar_a}, shown) << "frame " << frames;
    EXPECT_EQ(float{r.scalar_a}, float{r.scalar_g}) << "an unmarked stage shows the travelled distance";
    shown = r.scalar_a;
  }
  EXPECT_EQ(frames, kLastThreshold + 1) << "one unit a frame from the second frame on";
  EXPECT_GE(shown, static_cast<float>(kLastThreshold));
  tasks::RunTaskPass();
  EXPECT_EQ(float{r.scalar_a}, shown) << "the script has ended";
  *nodes::gNodeData = 0u;
}

}  // namespace
}  // namespace korvend::player
