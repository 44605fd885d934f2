// The continue countdown of a record that is out, frame by frame: the
// delay, the ticks of the last units, the cursor and its confirm, the
// continue request and its refusal, the hold, game flag 30, and the
// continue and give-up that take the record out of the countdown.

#include "player_fixture.h"

#include "tests/game/score/score_board_helpers.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_continue_countdown.h"
#include "game/player/player_slot_task.h"
#include "game/roster/roster.h"
#include "game/settings/play_stats.h"
#include "game/settings/remaining_count.h"
#include "game/settings/settings_records.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "tests/support/cue_requests.h"

#include <algorithm>
#include <vector>

namespace korvend::player {
namespace {

// Drives the countdown of record 0 one call at a time and watches its state, the sounds and the
// game step it requests. SetUp leaves the record in play but out, at the entry state with one
// continue left; RunToCountdown then steps through the delay to the running state. From there a
// test sets held buttons, steps, and reads the result. Leaving the countdown takes two calls: one
// chooses give-up or continue, the next carries it out. Some tests write the state directly to
// reach a branch without playing up to it.
constexpr uint32_t kTick = 0x1000F;
constexpr uint32_t kCursor = 0x10016;
constexpr uint32_t kGiveUp = 0x10085;
constexpr uint32_t kContinueOk = 0x10086;
constexpr uint32_t kRefused = 0x100ED;

class ContinueCountdownTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();
    korvend::test::ResetCueRequests();
    MakeRoster();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // score board.
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    flow::gGameState->flags = 0;
    flow::gGameState->step = 10;
    flow::gGameState->requested_step = 10;
    flow::gGameState->stage_number = 0;
    *settings::gRemainingCount = 1;
    Buttons(0);
    PlayerRecord& r = Record(0);
    r.play_state = kPlayInPlay | kPlayOut;
    r.result_mode = kCountdownEntry;
    r.meter_max = 100;
  }
  // A held confirm would give up the next program test's countdown.
  void TearDown() override {
    Buttons(0);
    PlayerFixture::TearDown();
  }
  // Buttons stay held over the following steps until the next call changes them, and several tests
  // use this to repeat a confirm.
  static void Buttons(uint32_t held) { tasks::PadStateSlot(0)->held = held; }
  // Frames in one displayed unit. The lower bound of 1 keeps the divisions by it valid when the
  // scaled level rounds down to 0.
  static int32_t Unit() { return std::max(tasks::ScaleByFrameFactorToInt(*stage::kDisplayLevel), 1); }
  static void Step() { UpdateContinueCountdown(Guest(0)); }
  // Steps until the countdown runs (state 2).
  static void RunToCountdown() {
    // The frame limit turns a countdown that does not start into a failed check instead of an
    // endless loop. The ASSERT leaves this helper only; the calling test goes on.
    for (int f = 0; f < 1000 && Record(0).result_mode != kCountdownRunning; ++f) Step();
    ASSERT_EQ(Record(0).result_mode.get(), kCountdownRunning);
  }
  // Counts the plays since SetUp reset the requests, so a new sound shows as an increase and not
  // as a count of 1.
  static size_t Sounds(uint32_t id) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), static_cast<uint32_t>(id)));
  }
};

TEST_F(ContinueCountdownTest, TheCountTicksOnlyOnTheDropsToItsLastFourUnitsThenGivesUp) {
  PlayerRecord& r = Record(0);
  Step();
  EXPECT_EQ(r.result_mode.get(), kCountdownDelay);
  EXPECT_EQ(settings::gRunStats->current_stage.get(), stage_events::FindStageEventRow(0));
  RunToCountdown();
  const int32_t total = tasks::ScaleByFrameFactorToInt(*kContinueTime);
  // A start at four units or fewer would leave no silent drop to prove that the early units do not
  // tick.
  ASSERT_GT(total / Unit(), 4) << "counts down from more than four units";
  EXPECT_EQ(r.continue_count.get(), total - 1) << "its first frame counts in the call that starts it";
  std::vector<int32_t> ticked_units;
  // Five frames to spare; the loop normally ends when the state leaves running.
  for (int f = 0; f < total + 5 && r.result_mode == kCountdownRunning; ++f) {
    const size_t before = Sounds(kTick);
    Step();
    // The division rounds down, so a tick comes on the first frame of a lower unit. With a unit of
    // 60 frames, going from 240 to 239 changes 4 to 3 and ticks, while 300 to 299 changes 5 to 4
    // and stays silent.
    if (Sounds(kTick) != before) ticked_units.push_back(r.continue_count / Unit());
  }
  EXPECT_EQ(ticked_units, (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(r.result_mode.get(), kCountdownGiveUp) << "the count ran out";
  EXPECT_EQ(Sounds(kGiveUp), 1u);
  // The previous step only chose give-up and played its sound; this one ends the play, requests
  // step 11 and counts the expiry.
  Step();
  EXPECT_EQ(r.play_state.get(), kPlayOver);
  EXPECT_EQ(flow::gGameState->requested_step.get(), 11);
  EXPECT_NE(RosterFlags() & 0x100u, 0u);
  EXPECT_EQ(settings::WorkPlayStats().stage_expiries[stage_events::FindStageEventRow(0)].get(), 1u);
  Step();
  EXPECT_EQ(settings::WorkPlayStats().stage_expiries[stage_events::FindStageEventRow(0)].get(), 1u) << "once";
}

TEST_F(ContinueCountdownTest, TheCursorMovesWithItsButtonsAndBothTogetherLeaveItOnContinue) {
  PlayerRecord& r = Record(0);
  RunToCountdown();
  Buttons(0x40);
  Step();
  EXPECT_EQ(r.continue_choice.get(), 1);
  EXPECT_EQ(Sounds(kCursor), 1u);
  // Holding both buttons puts the cursor back on 0. That is a move, hence the second sound; the
  // next step changes nothing and is silent.
  Buttons(0x40 | 0x80);
  Step();
  EXPECT_EQ(r.continue_choice.get(), 0);
  Step();
  EXPECT_EQ(Sounds(kCursor), 2u) << "no sound while it stays";
}

TEST_F(ContinueCountdownTest, AConfirmOnGiveUpEndsAtOnceAndOnContinueRequestsOrIsRefused) {
  PlayerRecord& r = Record(0);
  RunToCountdown();
  r.continue_choice = 1;
  Buttons(0x100);
  Step();
  EXPECT_EQ(r.result_mode.get(), kCountdownGiveUp) << "with time left";

  // The state is set back by hand with the confirm still held, so the next step acts on the same
  // button without a new press.
  r.result_mode = kCountdownRunning;
  r.continue_choice = 0;
  Step();
  EXPECT_NE(r.flags & kPlayerContinueRequest, 0u);
  EXPECT_EQ(Sounds(kContinueOk), 1u);
  *settings::gRemainingCount = 0;
  const int32_t count = r.continue_count;
  Step();
  EXPECT_EQ(Sounds(kRefused), 1u);
  EXPECT_NE(r.flags & kPlayerContinueRequest, 0u) << "the request stands for the frame";
  EXPECT_EQ(r.result_mode.get(), kCountdownRunning) << "still counting";
  // A refusal does not stop the clock: this frame is still taken off the count.
  EXPECT_EQ(r.continue_count.get(), count - 1);
  Buttons(0);
  Step();
  EXPECT_EQ(r.flags & kPlayerContinueRequest, 0u) << "cleared by the next call";
  // The quiet continue: a request, and a sound only when a credit is left.
  Buttons(0x1);
  Step();
  EXPECT_NE(r.flags & kPlayerContinueRequest, 0u);
  // The total is still 1 from the accepted confirm, since no continue is left now.
  EXPECT_EQ(Sounds(kContinueOk), 1u);
}

TEST_F(ContinueCountdownTest, TheHoldBlocksTheStartAndTheDecisions) {
  PlayerRecord& r = Record(0);
  r.flags = kPlayerLocal | kPlayerPairFlag;
  for (int f = 0; f < 500; ++f) Step();
  EXPECT_EQ(r.result_mode.get(), kCountdownDelay);
  // The hold keeps the countdown in its delay, so the two deciding states are written directly to
  // show that they wait as well.
  r.result_mode = kCountdownGiveUp;
  Step();
  EXPECT_EQ(r.play_state.get(), kPlayInPlay | kPlayOut) << "give-up waits";
  r.result_mode = kCountdownContinue;
  Step();
  EXPECT_EQ(r.play_state.get(), kPlayInPlay | kPlayOut) << "continue waits";
}

TEST_F(ContinueCountdownTest, GameFlag30TakesTheRecordToStateFiveWhichRestartsStepTen) {
  PlayerRecord& r = Record(0);
  RunToCountdown();
  flow::gGameState->flags = flow::kGameFlagStageEnd;
  Buttons(0x100);  // a confirm would give up
  // Choice 1 with a held confirm would give up. The stage-end flag must win over it, which the
  // missing give-up sound confirms.
  r.continue_choice = 1;
  Step();
  EXPECT_EQ(r.result_mode.get(), kCountdownFlag30);
  EXPECT_EQ(flow::gGameState->requested_step.get(), 9);
  EXPECT_EQ(Sounds(kGiveUp), 0u);
  flow::gGameState->flags = 0;
  Step();
  EXPECT_EQ(r.result_mode.get(), kCountdownFlag30) << "it stays";
}

TEST_F(ContinueCountdownTest, AnAcceptedContinueStartsANewLifeOnce) {
  PlayerRecord& r = Record(0);
  RunToCountdown();
  Buttons(0x100);
  Step();
  ASSERT_NE(r.flags & kPlayerContinueRequest, 0u);
  EXPECT_EQ(PlayerUseContinue(Guest(0)), 1) << "task 6 takes the credit";
  EXPECT_EQ(r.result_mode.get(), kCountdownContinue);
  // Cleared first, so that a positive life count after the step can only come from preparing the
  // record again.
  r.count_a = 0;
  r.meter_target = 0;
  Buttons(0);
  Step();
  // The in-play and out value from SetUp has been replaced, so the further step below does not
  // count the continue a second time.
  EXPECT_EQ(r.play_state.get(), 0x21u);
  EXPECT_EQ(flow::gGameState->requested_step.get(), 8);
  EXPECT_GT(r.count_a.get(), 0) << "the record is prepared again: lives";
  EXPECT_EQ(r.score_block.stats[8].get(), 1u) << "S9 counts the continue";
  const int32_t row = stage_events::FindStageEventRow(0);
  EXPECT_EQ(settings::WorkPlayStats().stage_continues[row].get(), 1u);
  Step();
  EXPECT_EQ(settings::WorkPlayStats().stage_continues[row].get(), 1u) << "out of the countdown: once";
}

}  // namespace
}  // namespace korvend::player
