// The roll gesture as frame sequences of the steering input, and the roll
// manoeuvre round its circle.

#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/camera/main_camera_task.h"
#include "game/core/app_state.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_roll.h"
#include "game/settings/play_stats.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/cue_requests.h"

#include <bit>
#include <cmath>
#include <vector>

namespace korvend::player {
namespace {

// Feeds DetectPlayerRoll one steering value per frame and checks the state number it leaves, then
// runs UpdatePlayerSpinMode on a roll set up by hand. Both work on player record 0: a completed
// gesture sets mode_b to 2, the spin step takes it to 1 at the full turn and to 0 once the camera
// lets go, and the gesture machine holds at 12 until it sees 0. A test runs one of the two
// routines and writes mode_b itself where the other would. The award tests add the settings and
// mode globals that decide the award.
constexpr int32_t kHold = 3, kWindow = 5, kCoolDown = 4, kSpecialHold = 2, kSpecialWindow = 3;
constexpr float kThreshold = 0.5f;

class PlayerRollTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    korvend::test::ResetCueRequests();
    // Sixty frames a second, as the running program's timer starts.
    tasks::gFrameTimer->step_factor = *tasks::kFrameStepFactor;
    tasks::gFrameTimer->rate_factor = *tasks::kFrameRateFactor;
    SetInt(19, 0x01000000);  // the enable byte
    SetInt(20, kHold);
    SetInt(21, kWindow);
    SetInt(22, kCoolDown);
    SetInt(23, kSpecialHold);
    SetInt(24, kSpecialWindow);
    Set(25, kThreshold);
    Set(26, 0.5f);
    Set(27, 2.0f);
    Set(28, 3.0f);
    Set(29, 0.5f);
    Set(kSpecialSpeedFactor, 1.5f);
    // State 1 waits for a push. From 0 the first frame would only move on to 1, and its input
    // would be lost.
    Record(0).roll_input_state = 1;
  }
  static void Set(int word, float v) { Record(0).motion_params.words[word] = v; }
  // The parameter words are floats, but some hold integers as raw bits, so the value is cast bit
  // for bit. A plain conversion would store 3 as 3.0f, whose bits read back as 0x40400000.
  static void SetInt(int word, int32_t v) { Set(word, std::bit_cast<float>(v)); }
  // One frame per input value; the states after each.
  static std::vector<int32_t> Feed(std::initializer_list<float> inputs) {
    // The state lives in the record, so a second call goes on from where the last one ended.
    std::vector<int32_t> states;
    for (float v : inputs) {
      Record(0).axis_a = v;
      DetectPlayerRoll(Guest(0));
      states.push_back(Record(0).roll_input_state);
    }
    return states;
  }
  static size_t RollCues() {
    size_t n = 0;
    for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(0x100AD) ? 1 : 0;
    return n;
  }
};

TEST_F(PlayerRollTest, EnableByteZeroKeepsTheMachineWaiting) {
  SetInt(19, 0x00FFFFFF);  // only the first byte counts
  EXPECT_EQ(Feed({1.0f, 1.0f, -1.0f, 1.0f}), (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(Record(0).roll_counter, 0);
}

TEST_F(PlayerRollTest, CompletedGestureStartsTheRollOnce) {
  const uint32_t rolls = settings::WorkPlayStats().rolls;
  // Three frames at or above the threshold of 0.5 meet the hold of 3, and the release gives 10.
  // The opposite push gives 11, and the machine reaches 12 when that push is let go.
  EXPECT_EQ(Feed({0.5f, 1.0f, 1.0f, 0.0f, -0.5f, 0.0f}), (std::vector<int32_t>{2, 2, 2, 10, 11, 12}));
  PlayerRecord& r = Record(0);
  EXPECT_EQ(r.mode_b, 2);
  EXPECT_EQ(float{r.roll_sign}, 1.0f);
  EXPECT_EQ(float{r.roll_point[0]}, 1.0f);
  // The rate is a constant divided by the roll's length in whole frames, so the assertion below
  // stops the test before a division by zero.
  const int32_t n = tasks::ScaleByFrameFactorToInt(0.5f);
  ASSERT_GT(n, 0);
  EXPECT_EQ(float{r.roll_target}, *kRollRate / static_cast<float>(n));
  EXPECT_EQ(RollCues(), 1u);
  EXPECT_EQ(settings::WorkPlayStats().rolls, rolls + 1);
  // Waits while rolling, also in the hold mode; cools down from 0 after it.
  r.mode_b = 1;
  EXPECT_EQ(Feed({1.0f, -1.0f}), (std::vector<int32_t>{12, 12}));
  r.mode_b = 0;
  EXPECT_EQ(Feed({0.0f}), (std::vector<int32_t>{13}));
  EXPECT_EQ(r.roll_counter, 0);
  // The frame before entered 13 with the counter at 0. The next four count 1 to 4 and stay, and
  // the fifth reaches 5, past the limit of 4, and returns to 0.
  EXPECT_EQ(Feed({0.0f, 0.0f, 0.0f, 0.0f, 0.0f}), (std::vector<int32_t>{13, 13, 13, 13, 0}));
  EXPECT_EQ(RollCues(), 1u);
}

TEST_F(PlayerRollTest, NegativePushGivesNegativeSignAndRate) {
  Feed({-1.0f, -1.0f, -1.0f, 0.0f, 1.0f, 0.0f});
  EXPECT_EQ(Record(0).mode_b, 2);
  EXPECT_EQ(float{Record(0).roll_sign}, -1.0f);
  EXPECT_LT(float{Record(0).roll_target}, 0.0f);
}

TEST_F(PlayerRollTest, ShortHoldFailsAndCoolsDownFromTheSignedHold) {
  struct Case {
    float side;
    std::vector<int32_t> cool_down;
  };
  // A failed positive hold of 2 counts 3, 4, 5 > 4; a negative one -1 .. 5.
  for (const Case& c : {Case{1.0f, {13, 13, 0}}, Case{-1.0f, {13, 13, 13, 13, 13, 13, 0}}}) {
    // Both fields are set again for the second side, because the first ends in state 0 and would
    // lose an input frame on the way to 1.
    Record(0).roll_input_state = 1;
    Record(0).roll_counter = 0;
    // Too short a hold goes unnoticed at the release, which gives 10 as usual. It is judged when
    // the opposite push arrives: 2 frames against a minimum of 3 lead to 13 instead of 11.
    EXPECT_EQ(Feed({c.side, c.side, 0.0f, -c.side}), (std::vector<int32_t>{2, 2, 10, 13})) << c.side;
    EXPECT_EQ(Record(0).roll_counter, c.side > 0 ? 2 : -2);
    std::vector<int32_t> zeros(c.cool_down.size(), 0);
    std::vector<int32_t> got;
    for (size_t i = 0; i < zeros.size(); ++i) got.push_back(Feed({0.0f})[0]);
    EXPECT_EQ(got, c.cool_down) << c.side;
    EXPECT_EQ(Record(0).mode_b, 0);
  }
  EXPECT_EQ(RollCues(), 0u);
}

TEST_F(PlayerRollTest, WindowPassingEndsInCoolDown) {
  // Released at 1; the window of 5 has passed when the count reaches 6.
  EXPECT_EQ(Feed({1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}),
            (std::vector<int32_t>{2, 2, 2, 10, 10, 10, 10, 10, 10, 13}));
}

TEST_F(PlayerRollTest, SpecialModeLimitsAndItsEndRestarts) {
  PlayerRecord& r = Record(0);
  r.flags = r.flags | kPlayerStatus;
  // The special hold minimum is 2.
  EXPECT_EQ(Feed({1.0f, 1.0f, 0.0f, -1.0f}), (std::vector<int32_t>{2, 2, 10, 11}));
  // The gesture already stands at 11, one release away from a roll. The end of the mode drops it
  // instead of judging it again by the normal limits.
  r.flags = (r.flags & ~kPlayerStatus) | 0x02000000;  // special mode ended this frame
  EXPECT_EQ(Feed({-1.0f}), (std::vector<int32_t>{1})) << "restarted at 0, then waits for a push";
  EXPECT_EQ(r.mode_b, 0);
}

// User 0 active, owning block A with no award yet.
class PlayerRollAwardTest : public PlayerRollTest {
 protected:
  void SetUp() override {
    PlayerRollTest::SetUp();
    saved_pad_ = *core::gActivePadIndex;
    saved_state_ = *settings::gSettingsState;
    saved_awards_ = settings::gSettingsBlockA->award_bits;
    saved_signed_in_ = core::gAppState->signed_in_mask;
    core::gAppState->signed_in_mask = 1;
    *core::gActivePadIndex = 0;
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsState->a_loaded = 1;
    settings::gSettingsBlockA->award_bits = 0;
  }
  void TearDown() override {
    app_modes::gAppModeRecord->current_mode = 0;
    *ui::gFrontEndMode = -1;
    *core::gActivePadIndex = saved_pad_;
    *settings::gSettingsState = saved_state_;
    settings::gSettingsBlockA->award_bits = saved_awards_;
    core::gAppState->signed_in_mask = saved_signed_in_;
    PlayerRollTest::TearDown();
  }
  int32_t saved_pad_ = 0;
  settings::SettingsState saved_state_{};
  uint32_t saved_awards_ = 0;
  uint32_t saved_signed_in_ = 0;
};

TEST_F(PlayerRollAwardTest, TheEndOfARollAwardsBitZeroOnlyInTheMainGame) {
  struct Case {
    const char* what;
    int32_t app_mode, front_end_mode;
    uint32_t awards;
  };
  const Case cases[] = {
      {"the main game", 7, 0, 1u},
      {"another game choice", 7, 1, 0u},
      {"outside play", 0, 0, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::gSettingsBlockA->award_bits = 0;
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    *ui::gFrontEndMode = c.front_end_mode;
    PlayerRecord& r = Record(0);
    r.roll_input_state = 1;
    r.roll_counter = 0;
    r.mode_b = 0;
    ASSERT_EQ(Feed({1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f}).back(), 12);
    EXPECT_EQ(Feed({0.0f}), (std::vector<int32_t>{12})) << "still rolling";
    EXPECT_EQ(settings::gSettingsBlockA->award_bits, 0u);
    r.mode_b = 0;  // the manoeuvre has ended
    EXPECT_EQ(Feed({0.0f}), (std::vector<int32_t>{13}));
    EXPECT_EQ(settings::gSettingsBlockA->award_bits, c.awards);
  }
}

TEST_F(PlayerRollAwardTest, AGestureWhoseWindowPassedAtTheStartAwardsNothing) {
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = 0;
  PlayerRecord& r = Record(0);
  // Starting in 11 with 6 release frames against a window of 5 gives 13 without passing 12. The
  // modes set above are the ones that award, so only the missing roll keeps the bit clear.
  r.roll_input_state = 11;
  r.roll_release_frames = kWindow + 1;
  EXPECT_EQ(Feed({-1.0f}), (std::vector<int32_t>{13}));
  EXPECT_EQ(r.mode_b, 0);
  EXPECT_EQ(settings::gSettingsBlockA->award_bits, 0u);
}

class PlayerSpinTest : public PlayerRollTest {
 protected:
  // Writes what a started roll holds, so the spin step can be tested without the gesture. The
  // point (sign, 0) is the circle's place at angle 0, and the first displacement is measured from
  // it.
  void StartRoll(float sign, float rate) {
    PlayerRecord& r = Record(0);
    r.mode_b = 2;
    r.roll_target = rate;
    r.scalar_f = 0.0f;
    r.roll_angle = 0.0f;
    r.roll_sign = sign;
    r.roll_point[0] = sign;
    r.roll_point[1] = 0.0f;
  }
};

TEST_F(PlayerSpinTest, StepFollowsTheRateAndTheCircle) {
  PlayerRecord& r = Record(0);
  StartRoll(1.0f, 0.4f);
  UpdatePlayerSpinMode(Guest(0));
  // The expected values repeat the step's order and its fused multiply-add, as the comparisons are
  // exact. The speed moves by a share of its distance to the rate, and the angle then adds the new
  // speed.
  const float speed = std::fmaf(1.0f * (0.4f - 0.0f), *kRollAcceleration, 0.0f);
  const float angle = std::fmaf(speed, 1.0f, 0.0f);
  EXPECT_EQ(float{r.scalar_f}, speed);
  EXPECT_EQ(float{r.roll_angle}, angle);
  EXPECT_EQ(float{r.roll_amount}, angle * *kRollAngleToAmount);
  const float x = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float y = static_cast<float>(std::sin(static_cast<double>(angle)));
  EXPECT_EQ(float{r.vector_f[0]}, (x - 1.0f) * 2.0f * 3.0f);
  EXPECT_EQ(float{r.vector_f[1]}, (y - 0.0f) * 2.0f);
}

TEST_F(PlayerSpinTest, SpecialFactorScalesBothSteps) {
  PlayerRecord& r = Record(0);
  r.flags = r.flags | kPlayerStatus;
  StartRoll(1.0f, 0.4f);
  UpdatePlayerSpinMode(Guest(0));
  const float speed = std::fmaf(1.5f * (0.4f - 0.0f), *kRollAcceleration, 0.0f);
  EXPECT_EQ(float{r.scalar_f}, speed);
  // The factor enters twice, in the speed and again in the angle, so the first step turns 1.5 x
  // 1.5 = 2.25 times as far as the normal one, apart from rounding.
  EXPECT_EQ(float{r.roll_angle}, std::fmaf(speed, 1.5f, 0.0f));
}

TEST_F(PlayerSpinTest, NegativeRollEndsOnTheNegativeTurnWithTheDownwardFactor) {
  PlayerRecord& r = Record(0);
  StartRoll(-1.0f, -0.5f);
  int frames = 0;
  while (r.mode_b == 2 && frames < 1000) {
    const float before = r.roll_angle;
    UpdatePlayerSpinMode(Guest(0));
    ++frames;
    if (r.mode_b == 2) {
      EXPECT_LT(float{r.roll_angle}, before) << frames;
    }
  }
  ASSERT_EQ(r.mode_b, 1) << "ended";
  EXPECT_EQ(float{r.roll_angle}, *kRollNegativeFullTurn);
  EXPECT_EQ(float{r.roll_amount}, 1.0f);
  // The last frame's point is on the full turn: (cos, sin) x sign.
  const double end = static_cast<double>(float{*kRollNegativeFullTurn});
  EXPECT_EQ(float{r.roll_point[0]}, static_cast<float>(std::cos(end)) * -1.0f);
  float y = static_cast<float>(std::sin(end)) * -1.0f;
  // A point with a negative y is stored already scaled by 0.5, so the expected y is scaled before
  // the comparison.
  if (y < 0.0f) y = y * 0.5f;
  EXPECT_EQ(float{r.roll_point[1]}, y);
}

TEST_F(PlayerSpinTest, HoldModeEndsOnceTheCameraLetsGo) {
  PlayerRecord& r = Record(0);
  r.mode_b = 1;
  r.roll_amount = 1.0f;
  for (be_f32& c : r.vector_f) c = 3.0f;
  UpdatePlayerSpinMode(Guest(0));  // no camera: it does not hold
  EXPECT_EQ(r.mode_b, 0);
  EXPECT_EQ(float{r.roll_amount}, 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(float{r.vector_f[i]}, 0.0f) << i;
}

TEST_F(PlayerSpinTest, HoldModeWaitsWhileTheCameraFollowsTheRoll) {
  ASSERT_EQ(camera::CreateMainCameraTask(0), 1u);
  camera::MainCameraWork* camera_work = camera::FindMainCameraWork();
  ASSERT_NE(camera_work, nullptr);
  camera_work->flags = camera::kCameraRollFollow;
  PlayerRecord& r = Record(0);
  r.mode_b = 1;
  r.roll_amount = 1.0f;
  for (int frame = 0; frame < 3; ++frame) {
    // The displacement is refilled before each step, so the zeros below are that step's own work
    // and not left from the frame before.
    for (be_f32& c : r.vector_f) c = 3.0f;
    UpdatePlayerSpinMode(Guest(0));
    EXPECT_EQ(r.mode_b, 1) << frame;
    EXPECT_EQ(float{r.roll_amount}, 1.0f) << frame;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(float{r.vector_f[i]}, 0.0f) << "no displacement while held";
  }
  camera_work->flags = 0u;
  UpdatePlayerSpinMode(Guest(0));
  EXPECT_EQ(r.mode_b, 0) << "let go";
  EXPECT_EQ(float{r.roll_amount}, 0.0f);
}

}  // namespace
}  // namespace korvend::player
