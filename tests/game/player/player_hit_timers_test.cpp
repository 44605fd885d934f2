// The hit timers after the hit step (blinking, the feedback's re-arm, the
// indicator's fade) and the directional clip a hit plays on the displayed
// body: which clip a direction picks, its run and end, and what the stage's
// collision may shorten.

#include "player_clip_table.h"
#include "player_fixture.h"

#include "game/math/angles.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/player_directional_clip.h"
#include "game/player/player_hits.h"
#include "game/player/player_timers.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/tasks/frame_timer.h"
#include "tests/support/collision_groups.h"
#include "tests/support/log_recorder.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace korvend::player {
namespace {

class PlayerTimersTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    tasks::InitFrameTimer();
    Record(0).indicator_id = -1;
  }
  static int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }
};

TEST_F(PlayerTimersTest, ABlinkHidesThreeFramesAndShowsThreeAndEndsShown) {
  PlayerRecord& r = Record(0);
  r.blink_timer = 9;
  const bool shown[] = {false, false, false, true, true, true, false, false, true};  // n = 8 .. 0
  for (const bool expected : shown) {
    UpdatePlayerTimers(Guest(0));
    EXPECT_EQ((r.flags & kPlayerVisible) != 0u, expected) << "n = " << r.blink_timer.get();
  }
  r.flags = r.flags & ~kPlayerVisible;
  UpdatePlayerTimers(Guest(0));
  EXPECT_EQ(r.blink_timer.get(), 0);
  EXPECT_EQ(r.flags & kPlayerVisible, 0u) << "the blinking stopped at 0";
}

TEST_F(PlayerTimersTest, TheHitModeReArmsItsFeedbackWhileHitsArriveAndEndsWhenItRunsOut) {
  struct Case {
    int32_t mode;
    bool hit;
    int32_t timer;      // expected feedback timer after one call from 5
    int32_t mode_after;
  };
  const int32_t unit = Frames(1.0f);
  const int32_t display = Frames(*stage::kDisplayLevel);
  const Case cases[] = {
      {0, true, 4, 0},         // no mode: only the countdown
      {7, true, 4, 7},         // beyond the modes: untouched
      {1, true, unit, 1},      {3, true, unit, 3}, {4, true, unit, 4}, {5, true, unit, 5},
      {6, true, display, 6},
      {3, false, 4, 3},        // no hit: runs down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PlayerRecord& r = Record(0);
    r.hit_mode = c.mode;
    r.feedback_timer = 5;
    r.feedback_hold = 0;
    r.flags = c.hit ? kPlayerHitThisFrame : 0u;
    UpdatePlayerTimers(Guest(0));
    EXPECT_EQ(r.feedback_timer.get(), c.timer);
    EXPECT_EQ(r.hit_mode.get(), c.mode_after);
  }
  // A mode whose feedback ran out ends.
  PlayerRecord& r = Record(0);
  r.hit_mode = 3;
  r.feedback_timer = 1;
  r.flags = 0;
  UpdatePlayerTimers(Guest(0));
  EXPECT_EQ(r.hit_mode.get(), 0);
}

TEST_F(PlayerTimersTest, ModeTwosHoldIsReArmedOnlyAfterItRanOut) {
  PlayerRecord& r = Record(0);
  const int32_t unit = Frames(1.0f);
  ASSERT_GT(unit, 3);
  r.hit_mode = 2;
  r.flags = kPlayerHitThisFrame;
  UpdatePlayerTimers(Guest(0));
  EXPECT_EQ(r.feedback_hold.get(), unit);
  for (int32_t f = 1; f < unit; ++f) {
    UpdatePlayerTimers(Guest(0));
    EXPECT_EQ(r.feedback_hold.get(), unit - f) << "held, not re-armed, at frame " << f;
    EXPECT_EQ(r.feedback_timer.get(), unit) << "the timer re-arms every frame";
  }
  UpdatePlayerTimers(Guest(0));  // the hold ran out in this call's countdown
  EXPECT_EQ(r.feedback_hold.get(), unit);
}

TEST_F(PlayerTimersTest, TheIndicatorFadesAndClearsOnceItsTimeIsGone) {
  PlayerRecord& r = Record(0);
  r.indicator_id = 2;
  r.indicator_timer = 1.0f;
  UpdatePlayerTimers(Guest(0));
  EXPECT_FLOAT_EQ(r.indicator_timer.get(), 1.0f - *kIndicatorStep);
  EXPECT_EQ(r.indicator_id.get(), 2);
  r.indicator_timer = *kIndicatorStep;
  UpdatePlayerTimers(Guest(0));
  EXPECT_EQ(r.indicator_id.get(), -1);
  EXPECT_EQ(r.indicator_timer.get(), 0.0f);
  r.indicator_timer = 0.5f;
  UpdatePlayerTimers(Guest(0));
  EXPECT_EQ(r.indicator_timer.get(), 0.5f) << "no indicator: nothing fades";
}

class DirectionalClipTest : public PlayerTimersTest {
 protected:
  void SetUp() override {
    PlayerTimersTest::SetUp();
    PlayerRecord& r = Record(0);
    r.state = 2;
    r.clip_rate = 1.0f;
    r.position[0] = 10.0f;
    r.position[1] = 5.0f;
    r.position[2] = -20.0f;
  }
  // Starts the clip for a hit at `angle` relative to a facing of `facing`.
  static void Start(float angle, float facing = 0.0f, int32_t mode = kHitModeActor) {
    PlayerRecord& r = Record(0);
    r.hit_angle = angle + facing;
    r.rotation[2] = facing;
    r.hit_mode = mode;
    r.clip_phase = kClipStart;
    UpdatePlayerDirectionalClip(Guest(0));
  }
  test::PlayerClipTable clips_;
};

TEST_F(DirectionalClipTest, TheHitsDirectionPicksItsRecoilAndAModelHitAlwaysTheJolt) {
  constexpr float kPi = std::numbers::pi_v<float>;
  struct Case {
    const char* name;
    float angle;
    float facing;
    int32_t mode;
    int32_t clip;
  };
  const Case cases[] = {
      {"ahead", 0.0f, 0.0f, kHitModeActor, 224},
      {"a quarter turn one way", -kPi / 2.0f, 0.0f, kHitModeActor, 225},
      {"behind", kPi, 0.0f, kHitModeActor, 226},
      {"a quarter turn the other way: a negative sector angle turned once", kPi / 2.0f, 0.0f, kHitModeActor, 227},
      {"relative to the facing", kPi / 2.0f, 1.0f, kHitModeContact, 227},
      {"a model hit from ahead", 0.0f, 0.0f, kHitModeModel, 228},
      {"a model hit from behind", kPi, 0.0f, kHitModeModel, 228},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.angle, c.facing, c.mode);
    EXPECT_EQ(Record(0).motion_clip.entry, test::PlayerClipTable::Entry(c.clip));
    EXPECT_EQ(Record(0).clip_phase.get(), kClipRunning);
  }
}

TEST_F(DirectionalClipTest, AnAngleThatIsNotANumberTakesSectorZeroAndIsLoggedOnce) {
  korvend::test::LogRecorder log;
  Start(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Record(0).motion_clip.entry, test::PlayerClipTable::Entry(224));
  Start(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.Texts("player", spdlog::level::warn).size(), 1u);
}

TEST_F(DirectionalClipTest, TheRunMovesTheDisplayedBodyTurnedByTheFacingUntilTheLastFrame) {
  PlayerRecord& r = Record(0);
  // The recoil from behind lifts the body along its own y; a facing of a
  // quarter turn carries that onto the world's x, while z is untouched.
  Start(std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2.0f);
  EXPECT_NEAR(r.display_position[2].get(), r.position[2].get(), 1e-5f);
  EXPECT_GT(std::fabs(r.display_position[0].get() - r.position[0].get()), 0.01f);
  EXPECT_NEAR(r.display_position[1].get(), r.position[1].get(), 1e-5f);
  int32_t frames = 1;
  while (r.clip_phase == kClipRunning && frames < 100) {
    UpdatePlayerDirectionalClip(Guest(0));
    ++frames;
  }
  EXPECT_EQ(r.clip_phase.get(), kClipIdle);
  EXPECT_EQ(frames, 15) << "one frame per call over the clip's 15";
  const float last[3] = {r.display_position[0], r.display_position[1], r.display_position[2]};
  UpdatePlayerDirectionalClip(Guest(0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.display_position[i].get(), last[i]) << "idle leaves the display alone";
}

TEST_F(DirectionalClipTest, TheStageShortensTheBodysOffsetButNotItsTurn) {
  PlayerRecord& r = Record(0);
  r.motion_params.words[kBodyRadius] = 1.0f;
  r.motion_params.words[kBodyHalfHeight] = 0.5f;
  korvend::test::ClearCollisionBlock();
  // In open space the recoil from behind, turned a quarter turn, carries
  // the body along -x.
  const float kPi = std::numbers::pi_v<float>;
  Start(kPi, kPi / 2.0f);
  const float open = r.display_position[0] - r.position[0];
  const float turn[3] = {r.display_rotation[0], r.display_rotation[1], r.display_rotation[2]};
  ASSERT_LT(open, -0.1f);
  // A wall facing +x a twentieth inside the displaced body's sphere (of
  // radius 1), clear of the undisplaced one.
  korvend::test::PlacePlaneSlot(1, 0, r.position[0] + open - 0.95f, 0);
  Start(kPi, kPi / 2.0f);
  const float walled = r.display_position[0] - r.position[0];
  EXPECT_NE(r.flags & kPlayerContact, 0u);
  EXPECT_LT(open, walled) << "the wall holds the body back";
  EXPECT_LT(walled, 0.0f) << "but the offset keeps its direction";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.display_rotation[i].get(), turn[i]) << "the turn is the clip's alone, " << i;
}

TEST_F(DirectionalClipTest, AClipEndingInItsFirstFrameEndsInTheCallThatStartsIt) {
  PlayerRecord& r = Record(0);
  r.clip_rate = 100.0f;  // one step past the clip's end
  Start(0.0f);
  EXPECT_EQ(r.clip_phase.get(), kClipIdle);
}

TEST_F(DirectionalClipTest, StateFourAndTheStopCancelAndAMissingClipBindsNothing) {
  PlayerRecord& r = Record(0);
  Start(0.0f);
  r.state = 4;
  UpdatePlayerDirectionalClip(Guest(0));
  EXPECT_EQ(r.clip_phase.get(), kClipIdle);
  r.state = 2;
  r.clip_phase = kClipStop;
  UpdatePlayerDirectionalClip(Guest(0));
  EXPECT_EQ(r.clip_phase.get(), kClipIdle);
  // Without a loaded table nothing binds and the phase ends at once.
  *models::gSpriteAnimTable = models::SpriteAnimTable{};
  r.display_position[0] = 77.0f;
  Start(0.0f);
  EXPECT_EQ(r.clip_phase.get(), kClipIdle);
  EXPECT_EQ(r.display_position[0].get(), 77.0f);
}

}  // namespace
}  // namespace korvend::player
