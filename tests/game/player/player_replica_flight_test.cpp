// The replicated player's flight: prediction by sequence jump, the offset
// inside the depth limit, the push of coincident players and the step
// without a roster.

#include "game/math/matrix_stack.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_replica_flight.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "tests/game/stage_events/stage_event_status_writes.h"
#include "game/tasks/task_manager.h"
#include "tests/game/player/player_fixture.h"

#include <cstring>

namespace korvend::player {
namespace {

// Steps the replicated player in record 1 against the main player in record 0 and checks its drift
// point, its offset and the resulting position. MakeRoster supplies the sample that the step
// reads, so a test fills in the returned entry before calling Step; one test leaves the roster
// out. The roster counts and the stage event status are shared, so TearDown resets them.
class ReplicaFlightTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    math::ConstructMatrixStack();
    stage_events::test::PlayStageRunning();
    Record(1).flags = 0;
    Record(1).position[0] = 50.0f;
  }
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    stage_events::test::PlayStageRunning();
    PlayerFixture::TearDown();
  }
  static roster::RosterEntry& MakeRoster() {
    // The task is made once and reused on later calls, but its record is zeroed each time, so a
    // loop pass starts without the values of the pass before.
    if (!tasks::FindTaskWorkArea(roster::kRosterTaskId)) {
      EXPECT_TRUE(tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6));
    }
    auto& r = *GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    r.phase = roster::kRosterFinalPhase;
    // The current index has to name the entry returned below, or the values a test writes would go
    // to a different entry.
    r.current_index = 1;
    *roster::gRosterEntryCount = 2;
    *roster::gRosterReadyCount = 2;
    return r.entries[1];
  }
  static void Step() { StepPlayerStateTwoOther(Guest(1)); }
};

TEST_F(ReplicaFlightTest, PredictionFollowsTheSequenceJump) {
  struct Case {
    const char* what;
    int32_t prior;
    uint32_t seq;
    float predicted_z;  // before the blend with the advanced drift point (-21)
    int32_t frames;
  };
  // The sample at -20 plus one step of -1 gives -21. A forward jump of n takes back n - 1 steps,
  // so three on gives -21 + 2 = -19. A repeated sample adds a step to -22, and a backward jump is
  // not corrected. The last row jumps by two across the signed limit and must still give -20.
  const Case cases[] = {
      {"same sample: one more step", 10, 10, -22.0f, 4},
      {"next sample", 10, 11, -21.0f, 0},
      {"three on: back by two steps", 10, 13, -19.0f, 0},
      {"backwards", 10, 7, -21.0f, 0},
      {"two on across the wrap", 0x7FFFFFFF, 0x80000001u, -20.0f, 0},
  };
  for (const Case& c : cases) {
    roster::RosterEntry& e = MakeRoster();
    e.step[2] = -1.0f;
    e.vector[2] = -20.0f;
    e.sequence = c.seq;
    e.offset[1] = 100.0f;  // the formation point far away
    PlayerRecord& r = Record(1);
    r.roster_sequence = c.prior;
    // Starting at 3 tells the two results apart: a repeated sample counts on to 4, a changed one
    // restarts at 0.
    r.sample_frames = 3;
    r.course_anchor[2] = -30.0f;  // behind the sample: caught up
    Step();
    // The expected point lies between the prediction and the advanced drift point. Where both are
    // -21 the blend changes nothing, so those rows do not depend on the factor.
    const float blended = c.predicted_z + (-21.0f - c.predicted_z) * *kIdleThreshold;
    EXPECT_FLOAT_EQ(float{r.course_anchor[2]}, blended) << c.what;
    EXPECT_EQ(r.sample_frames, c.frames) << c.what;
    // The record keeps the sequence as a signed number, so it is cast back before comparing;
    // 0x80000001 is negative there.
    EXPECT_EQ(static_cast<uint32_t>(int32_t{r.roster_sequence}), c.seq) << c.what;
  }
}

TEST_F(ReplicaFlightTest, OffsetStaysWithinTheDepthLimitUnlessTheMainPlayerIsDown) {
  stage_events::gStageEventStatus->transition_step = 1;  // off the same footing, the event's limits
  for (int32_t state : {2, 4}) {
    roster::RosterEntry& e = MakeRoster();
    e.step[2] = -100.0f;
    e.offset[1] = 100.0f;
    Record(0).state = state;
    PlayerRecord& r = Record(1);
    // MakeRoster clears the roster but not the player, so the offset left by the first pass would
    // spoil the second, whose expected value starts from 0.
    for (be_f32& c : r.spare_vector) c = 0.0f;
    Step();
    // With the main player in state 2 the target depth stops at the event limit. In state 4 it is
    // a smoothed share of the full -100 with no limit applied. The offset then moves from 0
    // towards that target by kIdleThreshold.
    const float w = state == 4 ? 0.0f + *kRollSmoothing * (-100.0f - 0.0f) : -float{*kDepthLimitInEvent};
    EXPECT_FLOAT_EQ(float{r.spare_vector[2]}, 0.0f + (w - 0.0f) * *kIdleThreshold) << state;
    EXPECT_FLOAT_EQ(float{r.position[2]}, float{Record(0).position[2]} + r.spare_vector[2]) << state;
  }
}

TEST_F(ReplicaFlightTest, CoincidentPlayersArePushedAlongX) {
  MakeRoster().offset[1] = 100.0f;
  Record(0).motion_params.words[kBodyRadius] = 1.0f;
  Record(1).motion_params.words[kBodyRadius] = 1.0f;
  Step();
  EXPECT_EQ(float{Record(1).spare_vector[0]}, 1.0f) << "no direction: the unit push along +x";
  EXPECT_EQ(float{Record(1).position[0]}, float{Record(0).position[0]} + 1.0f);
  EXPECT_EQ(float{Record(1).position[1]}, float{Record(0).position[1]});
}

TEST_F(ReplicaFlightTest, WithoutTheRosterTheDriftPointAndOffsetAreKept) {
  PlayerRecord& r = Record(1);
  r.course_anchor[2] = -40.0f;
  r.spare_vector[0] = 3.0f;
  Record(0).position[0] = 5.0f;
  Record(0).position[2] = -7.0f;
  // Three steps are run because an offset that slowly faded or grew would be easier to miss after
  // one.
  for (int frame = 0; frame < 3; ++frame) Step();
  EXPECT_EQ(float{r.course_anchor[2]}, -40.0f);
  EXPECT_EQ(float{r.spare_vector[0]}, 3.0f);
  // The kept offset of 3 is added to the main player's 5, so the replica still follows the main
  // player without a roster.
  EXPECT_EQ(float{r.position[0]}, 8.0f);
  EXPECT_EQ(float{r.position[2]}, -7.0f);
  EXPECT_EQ(float{r.display_position[0]}, 8.0f);
}

}  // namespace
}  // namespace korvend::player
