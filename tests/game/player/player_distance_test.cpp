// The main player's distance step over one table of cases.

#include "game/flow/game_state.h"
#include "game/nodes/node_manager_task.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_distance.h"
#include "game/score/player_scores.h"
#include "tests/game/stage_events/stage_event_status_writes.h"
#include "tests/game/player/player_fixture.h"
#include "tests/game/score/score_board_helpers.h"
#include "tests/support/active_scene_layer.h"

#include <cmath>

namespace korvend::player {
namespace {

// Runs single distance steps on hand-filled records and checks the travelled distance, the
// drifting anchor and the score. The result depends on the record and on shared state: the node
// manager's flags, the stage event status and the active scene layer. A test sets these first,
// calls UpdatePlayerDistance and reads the record back. The score board and the node manager task
// must exist before that, so SetUp creates both.
class PlayerDistanceTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    Reset();
    // SetManagerFlags uses the task's work without a null check, so a failed creation has to stop
    // the test here.
    ASSERT_EQ(nodes::CreateNodeManagerTask(0), 1u);
  }
  void TearDown() override {
    Reset();
    PlayerFixture::TearDown();
  }
  // Task 7's status bits as its frame end leaves them.
  static void SetManagerFlags(uint32_t flag2, uint32_t flag4) {
    // The whole word is assigned, so bits left by an earlier case are dropped and passing zero
    // clears a flag.
    nodes::FindNodeManagerWork()->manager_flags = (flag2 != 0 ? nodes::kNoBlockers : 0u) |
                                                  (flag4 != 0 ? nodes::kScriptComplete : 0u);
  }
  static void Reset() {
    stage_events::test::PlayStageRunning();
    // The score adds up over updates; starting from zero makes it equal to what one case paid.
    Record(0).score_block.total_score = 0;
  }
};

TEST_F(PlayerDistanceTest, AdvanceDriftShownSpeedAndScore) {
  struct Case {
    const char* what;
    uint32_t flags;
    float lever;
    uint32_t flag2, flag4, event_active, clock;
    uint32_t play_state;
    float advance;  // expected
    uint32_t paid;  // at lever 0: 10 x (0 + 1) above 0 pays 10 / 10 + 1
  };
  const float k = *kBrakeFactor;
  // In the special mode row a lever of -1 would brake if it were read, so the full 2.0 shows that
  // it is not. In the flag 4 row flag 2 is set as well, so flag 4 wins. The two rows that earn
  // nothing still advance by 1.0: the play state holds back the score, not the movement.
  const Case cases[] = {
      {"lever at zero: the unit factor", kPlayerLocal, 0.0f, 1, 0, 0, 0, kPlayInPlay, 1.0f, 0},
      {"lever above zero", kPlayerLocal, 0.5f, 1, 0, 0, 0, kPlayInPlay, 1.5f, 0},
      {"lever below zero brakes", kPlayerLocal, -0.5f, 1, 0, 0, 0, kPlayInPlay, -0.5f * k + 1.0f, 0},
      {"special mode ignores the lever", kPlayerLocal | kPlayerStatus, -1.0f, 1, 0, 0, 0, kPlayInPlay, 2.0f, 0},
      {"flag 4 stops the advance", kPlayerLocal, 0.5f, 1, 1, 0, 0, kPlayInPlay, 0.0f, 0},
      {"flag 2 clear: no advance", kPlayerLocal, 0.5f, 0, 0, 0, 0, kPlayInPlay, 0.0f, 0},
      {"stage flag pays the score", kPlayerLocal | kPlayerStageFlag, 0.0f, 1, 0, 0, 0, kPlayInPlay, 1.0f, 2},
      {"clock bit pays the score", kPlayerLocal, 0.0f, 1, 0, 0, 1, kPlayInPlay, 1.0f, 2},
      {"out of play earns none", kPlayerLocal | kPlayerStageFlag, 0.0f, 1, 0, 0, 1, kPlayOut, 1.0f, 0},
      {"ended earns none", kPlayerLocal | kPlayerStageFlag, 0.0f, 1, 0, 0, 1, 0x8, 1.0f, 0},
  };
  for (const Case& c : cases) {
    Reset();
    PlayerRecord& r = Record(0);
    r.flags = c.flags;
    r.play_state = c.play_state;
    r.speed_factor = c.lever;
    // The same 2.0 is the advance expected in the special mode row.
    r.motion_params.words[33] = 2.0f;
    r.scalar_g = 10.0f;
    // The anchor's x and z move by the body offset, 1 + 0.25 = 1.25 and -5 - 3 = -8, while y is
    // taken over from the position. This holds in every row, including those whose advance is
    // zero.
    r.course_anchor[0] = 1.0f;
    r.course_anchor[2] = -5.0f;
    r.position[1] = 7.0f;
    r.body_offset[0] = 0.25f;
    r.body_offset[2] = -3.0f;
    SetManagerFlags(c.flag2, c.flag4);
    stage_events::test::SetStatusFlag(stage_events::StageEventFlag::EventClock, c.clock);
    UpdatePlayerDistance(Guest(0));
    EXPECT_EQ(float{r.advance}, c.advance) << c.what;
    EXPECT_EQ(float{r.scalar_g}, 10.0f + c.advance) << c.what;
    EXPECT_EQ(float{r.course_anchor[0]}, 1.25f) << c.what;
    EXPECT_EQ(float{r.course_anchor[1]}, 7.0f) << c.what;
    EXPECT_EQ(float{r.course_anchor[2]}, -8.0f) << c.what;
    // The shown distance has two sources, chosen by the stage table's flag: 8, which is the
    // drifted anchor's z of -8 with its sign turned, or the travelled distance.
    const float shown = flow::GetStageTableFlag(-1) != 0 ? 8.0f : 10.0f + c.advance;
    EXPECT_EQ(float{r.scalar_a}, shown) << c.what;
    EXPECT_EQ(r.score_block.total_score.get(), c.paid) << c.what;
  }
}

TEST_F(PlayerDistanceTest, ASceneLayerModeStopsTheAdvanceAndTheDriftButNotItsHeight) {
  // Without an active layer the test would check ordinary movement, so it stops if the layer
  // cannot be made.
  ASSERT_TRUE(test::MakeActiveSceneLayer(1u, 2));
  SetManagerFlags(1, 0);
  PlayerRecord& r = Record(0);
  r.speed_factor = 0.5f;
  r.scalar_g = 10.0f;
  // Starts away from zero, so the check shows that the update writes 0 and does not merely skip
  // the field.
  r.advance = 3.0f;
  r.course_anchor[0] = 1.0f;
  r.course_anchor[2] = -5.0f;
  r.position[1] = 7.0f;
  r.body_offset[0] = 0.25f;
  r.body_offset[2] = -3.0f;
  UpdatePlayerDistance(Guest(0));
  EXPECT_EQ(float{r.advance}, 0.0f);
  EXPECT_EQ(float{r.scalar_g}, 10.0f);
  EXPECT_EQ(float{r.course_anchor[0]}, 1.0f);
  // The height still follows position[1], although x and z keep their old values.
  EXPECT_EQ(float{r.course_anchor[1]}, 7.0f);
  EXPECT_EQ(float{r.course_anchor[2]}, -5.0f);
}

TEST_F(PlayerDistanceTest, ActiveStageEventResetsAndOtherRecordsAreLeftAlone) {
  PlayerRecord& r = Record(0);
  r.scalar_g = 10.0f;
  r.scalar_a = 4.0f;
  r.course_anchor[0] = 3.0f;
  r.course_anchor[2] = -9.0f;
  r.body_offset[2] = -1.0f;
  // Committed makes the update clear the distance and the anchor before the drift is added, so z
  // becomes 0 - 1 = -1 and not -9 - 1 = -10.
  stage_events::test::SetStatusFlag(stage_events::StageEventFlag::Committed, 1);
  UpdatePlayerDistance(Guest(0));
  EXPECT_EQ(float{r.scalar_g}, 0.0f);
  EXPECT_EQ(float{r.course_anchor[0]}, 0.0f);
  EXPECT_EQ(float{r.course_anchor[2]}, -1.0f) << "reset, then moved by this frame's velocity";

  PlayerRecord& other = Record(1);
  other.scalar_g = 5.0f;
  other.course_anchor[2] = 2.0f;
  other.body_offset[2] = -1.0f;
  // Flag 2 would allow an advance and Committed is still set, so either a step or a reset of
  // record 1 would change the values below.
  SetManagerFlags(1, 0);
  UpdatePlayerDistance(Guest(1));
  EXPECT_EQ(float{other.scalar_g}, 5.0f);
  EXPECT_EQ(float{other.course_anchor[2]}, 2.0f);
}

}  // namespace
}  // namespace korvend::player
