// A life lost and the game ended, frame by frame through the player tasks'
// own updates: a touching actor empties the last life's energy, the
// knock-down runs to its end, the restart spends the life and leaves the
// craft waiting, the end of play puts the record out with a request for
// the continue step, and task 6's countdown runs out into the give-up.

#include "player_clip_table.h"
#include "player_fixture.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/player/player_continue_countdown.h"
#include "game/player/player_slot_task.h"
#include "game/player/player_tasks.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/score/score_board_helpers.h"

namespace korvend::player {
namespace {

class PlayerLifeChainTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();
    math::ConstructMatrixStack();
    MakeRoster();
    const uint32_t pool = actors::CreateActorPoolTask(0);
    ASSERT_NE(pool, 0u);
    tasks::RunTaskInitNow(tasks::TaskPtr(pool));
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    flow::gGameState->flags = 0;
    flow::gGameState->step = 8;
    flow::gGameState->requested_step = 8;
    *ui::gFrontEndMode = 0;
    *settings::gRemainingCount = 1;  // a continue is on offer
    PlayerRecord& r = Record(0);
    r.play_state = kPlayInPlay;
    r.state = 2;
    r.previous_state = 2;
    r.count_a = 1;
    r.meter_max = 100;
    r.meter_target = 5;
    r.meter_shown = 5;
    r.motion_params.words[kBodyRadius] = 2.0f;
    r.indicator_id = -1;
  }
  void TearDown() override {
    actors::ReleaseAllActors();
    PlayerFixture::TearDown();
  }
  static void Frame() {
    PlayerControlUpdate(Guest(0));
    UpdatePlayerSlots(Guest(0));
  }
  // Frames until `done` holds, at most `limit`; the frames taken.
  template <typename Done>
  static int32_t RunUntil(Done done, int32_t limit) {
    int32_t frames = 0;
    while (!done() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  test::PlayerClipTable clips_;
};

TEST_F(PlayerLifeChainTest, TheLastLifesEmptyMeterLeadsThroughTheKnockDownAndTheCountdownToTheEndOfTheGame) {
  PlayerRecord& r = Record(0);
  GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
  actors::InitActorNode(scratch.address());
  actors::ActorSpawnRecord& s = *scratch.as<actors::ActorSpawnRecord>();
  s.kind_index = 3;
  s.kind_mask = actors::kClassPlayer;
  s.spawn_flags = actors::kSpawnSphereTests;
  s.spawn_position[0] = 0.5f;
  s.spawn_direction[2] = -1.0f;
  ASSERT_NE(actors::SpawnActor(scratch.address()), 0u);

  Frame();
  EXPECT_EQ(r.meter_target.get(), 0) << "the actor's damage emptied the meter";
  EXPECT_EQ(r.state.get(), 4);
  EXPECT_LT(RunUntil([&] { return r.state != 4; }, 1000), 1000) << "the knock-down ended";
  EXPECT_EQ(r.state.get(), 5);
  Frame();  // the restart decision
  EXPECT_EQ(r.count_a.get(), 0) << "the restart spent the last life";
  EXPECT_EQ(r.state.get(), 6) << "no energy and no life: the wait";
  EXPECT_NE(r.play_state & kPlayOut, 0u) << "the end of play put the record out";
  EXPECT_EQ(flow::gGameState->requested_step.get(), 10) << "the continue step";
  flow::gGameState->step = 10;

  EXPECT_LT(RunUntil([&] { return r.result_mode == kCountdownRunning; }, 1000), 1000) << "the countdown started";
  EXPECT_LT(RunUntil([&] { return (r.play_state & kPlayOut) == 0u; }, 2000), 2000) << "the countdown ran out";
  EXPECT_EQ(r.play_state.get(), kPlayOver);
  EXPECT_EQ(flow::gGameState->requested_step.get(), 11) << "the game over step";
}

}  // namespace
}  // namespace korvend::player
