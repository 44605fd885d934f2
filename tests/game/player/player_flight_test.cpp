// The main player's flight step over a few frames: speed from the lever,
// steering with input hold and idle gain, the two height limiters and the
// vertical cut, and the heading while a roll fades.

#include "game/app_modes/app_mode_record.h"
#include "game/math/angles.h"
#include "game/math/matrix_builders.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_flight.h"
#include "game/settings/input_settings.h"
#include "tests/game/player/player_fixture.h"

#include <cmath>

namespace korvend::player {
namespace {

// The input hold test ORs this bit into the flags, so the fixture's kPlayerLocal stays set beside
// it.
constexpr uint32_t kInputHold = 0x00002000;

// Steps record 0 with round tuning values, so expected results can be worked out by hand. The base
// SetUp clears the records for each test, so changes made through Set need no undoing.
// ExpectedHeight repeats the ceiling, floor, margin and climb ratio as literals; change them in
// both places.
class PlayerFlightTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    PlayerRecord& r = Record(0);
    r.clip_rate = 1.0f;
    r.top_speed_scale = 1.0f;
    // Three distinct speeds for lever -1, 0 and 1, so a mixed-up word shows in the lever test.
    Set(kCruiseSpeed, 1.0f);
    Set(kSideSpeed, 2.0f);
    Set(kMaxSpeed, 4.0f);
    Set(kCeiling, 30.0f);
    Set(kRiseCeiling, -10.0f);
    Set(kHeightMargin, 5.0f);
    Set(kBendGain, 0.5f);
    Set(kPitchGain, 0.5f);
    Set(kClimbRatio, 2.0f);
    // Far above any step in the height cases, so the step cap stays out of play until a test
    // lowers it.
    Set(kVerticalLimit, 100.0f);
    Set(kPitchReduction, 0.5f);
    Set(kPitchAngleFactor, 1.0f);
    Set(kYawAngleFactor, 0.6f);
    Set(kRollAngleFactor, 0.7f);
  }
  static void Set(int word, float v) { Record(0).motion_params.words[word] = v; }
  static float Get(int word) { return Record(0).motion_params.words[word]; }
  static void Step() { StepPlayerStateTwo(Guest(0)); }
  // Holds the smoothed pitch at `pitch`: with no vertical gain it never moves.
  static void HoldPitch(float pitch) {
    Set(kPitchGain, 0.0f);
    Set(kBendGain, 0.0f);
    // The smoothed pitch chases the held steering value, so both start equal: their difference is
    // zero and there is nothing to smooth. The gains stay zero for the rest of the test.
    Record(0).spin_values[2] = pitch;
    Record(0).held_steer_y = pitch;
  }
};

TEST_F(PlayerFlightTest, LeverGivesMinimumNormalAndScaledTopSpeed) {
  struct Case {
    float lever;
    float speed;
  };
  Record(0).top_speed_scale = 1.5f;
  // Speed has no smoothing here, as each single step lands on its target. Only the top speed is
  // scaled: 4 * 1.5 = 6 at full lever, and lever 0.5 gives 2 + 0.5 * (6 - 2) = 4, while the levers
  // at -1 and 0 keep 1 and 2.
  for (const Case& c : {Case{-1.0f, 1.0f}, Case{0.0f, 2.0f}, Case{1.0f, 6.0f}, Case{0.5f, 4.0f}}) {
    Record(0).speed_factor = c.lever;
    Step();
    EXPECT_FLOAT_EQ(Record(0).forward_speed, c.speed) << c.lever;
    EXPECT_FLOAT_EQ(Record(0).body_offset[2], -c.speed) << "forward towards -z";
    EXPECT_FLOAT_EQ(Record(0).velocity_copy[2], -c.speed);
  }
}

TEST_F(PlayerFlightTest, SteeringBlendsTowardsTheTargetsWithFusedSteps) {
  PlayerRecord& r = Record(0);
  r.axis_a = 0.8f;
  r.axis_b = -0.4f;
  float hx = 0.0f, hy = 0.0f, yaw = 0.0f, roll = 0.0f, pitch = 0.0f;
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    // The held values move first, and the smoothing below uses this frame's result. With gain 0.5,
    // hx runs 0.4, 0.6, 0.7 and hy runs -0.2, -0.3, -0.35. The comparison is exact, so the single
    // rounding of fmaf matters: a separate multiply and add may differ in the last bit.
    hx = std::fmaf(0.8f - hx, 0.5f, hx);
    hy = std::fmaf(-0.4f - hy, 0.5f, hy);
    pitch = pitch + *kPitchYawSmoothing * (0.5f * (hy - pitch));
    // Roll and yaw chase the same held value but have separate smoothing constants, so they drift
    // apart; pitch shares its constant with yaw.
    roll = roll + *kRollSmoothing * (0.5f * (hx - roll));
    yaw = yaw + *kPitchYawSmoothing * (0.5f * (hx - yaw));
    EXPECT_EQ(float{r.held_steer_x}, hx) << frame;
    EXPECT_EQ(float{r.held_steer_y}, hy) << frame;
    EXPECT_EQ(float{r.spin_values[0]}, yaw) << frame;
    EXPECT_EQ(float{r.spin_values[1]}, roll) << frame;
    EXPECT_EQ(float{r.spin_values[2]}, pitch) << frame;
    EXPECT_EQ(float{r.aim_angles[1]}, -(yaw * 0.6f));
    EXPECT_EQ(float{r.rotation[2]}, -(roll * 0.7f)) << "no roll angle outside a roll";
  }
  EXPECT_EQ(float{r.roll_kept_steer}, hx);
}

TEST_F(PlayerFlightTest, TheUsersSensitivityScalesBothGainsInTheMainGameOnly) {
  struct Case {
    int32_t app_mode;
    uint32_t setting;
    float factor;
  };
  // Mode 0 ignores the setting, even at 0. In mode 7 settings 0 and 2 select the low and high
  // factors, and a value outside that range, such as 5, counts as neutral.
  const Case cases[] = {
      {0, 0, 1.0f}, {7, 0, *kSettingFactorLow}, {7, 1, 1.0f}, {7, 2, *kSettingFactorHigh}, {7, 5, 1.0f},
  };
  be_u32& setting = settings::GetUserSettingsRecord(0)->values[3];
  // The settings record is not reset by the visible fixture code, so the value is put back at the
  // end. The checks in the loop are non-fatal, so a failed case still reaches the restore.
  const uint32_t saved = setting;
  PlayerRecord& r = Record(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.app_mode << ", setting " << c.setting);
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    setting = c.setting;
    // Starting from zero reduces the blend to target * gain, for example 0.8 * 0.5 = 0.4 at factor
    // one, without carry-over from the previous case.
    r.held_steer_x = 0.0f;
    r.held_steer_y = 0.0f;
    r.axis_a = 0.8f;
    r.axis_b = -0.4f;
    Step();
    const float gain = 0.5f * c.factor;
    EXPECT_EQ(float{r.held_steer_x}, std::fmaf(0.8f, gain, 0.0f));
    EXPECT_EQ(float{r.held_steer_y}, std::fmaf(-0.4f, gain, 0.0f));
  }
  app_modes::gAppModeRecord->current_mode = 0;
  setting = saved;
}

TEST_F(PlayerFlightTest, InputHoldFollowsTheCourseTargetsAtOnce) {
  PlayerRecord& r = Record(0);
  r.flags = r.flags | kInputHold;
  r.held_steer_x = 0.5f;
  r.held_steer_y = -0.5f;
  Step();
  // No course point: the course steering decays the held values.
  const float x = 0.5f - 0.5f * *kSteerDecay;
  const float y = -0.5f - -0.5f * *kSteerDecay;
  EXPECT_EQ(float{r.held_steer_x}, x);
  // The smoothed values start at zero, so equality after one step shows that they are copied from
  // the held value and not blended towards it.
  EXPECT_EQ(float{r.spin_values[0]}, x);
  EXPECT_EQ(float{r.spin_values[1]}, x);
  EXPECT_EQ(float{r.held_steer_y}, y);
  EXPECT_EQ(float{r.spin_values[2]}, y);
}

TEST_F(PlayerFlightTest, IdleSteeringSaturatesAndReducesTheGain) {
  PlayerRecord& r = Record(0);
  r.axis_a = 0.05f;
  // Two frames short of the limit: the first step counts to limit - 1 at full gain, the second
  // reaches the limit and already uses the reduced gain, and the third stays there. That is why
  // two reduced blends follow `before`.
  r.steer_idle = *kIdleLimit - 2.0f;
  Step();
  EXPECT_EQ(float{r.steer_idle}, *kIdleLimit - 1.0f);
  EXPECT_EQ(float{r.held_steer_x}, std::fmaf(0.05f, 0.5f, 0.0f)) << "full gain before the limit";
  const float before = r.held_steer_x;
  Step();
  Step();
  EXPECT_EQ(float{r.steer_idle}, *kIdleLimit) << "saturates";
  const float bg = std::fmin(0.5f * *kIdleGainFactor, 1.0f);
  const float once = std::fmaf(0.05f - before, bg, before);
  EXPECT_EQ(float{r.held_steer_x}, std::fmaf(0.05f - once, bg, once)) << "the reduced gain from the limit on";
  r.axis_a = 0.5f;
  Step();
  EXPECT_EQ(float{r.steer_idle}, 0.0f) << "a real target resets the idle time";
}

// The height one update gives for a held pitch: the climb, softened near
// the ceiling and the floor, the impulse, the soft limit and the step cap,
// in the order the flight update applies them.
float ExpectedHeight(float h, float pitch, float speed, float impulse_y, bool contact) {
  const float ceiling = 30.0f, floor = -10.0f, margin = 5.0f, climb = 2.0f, limit = PlayerRecordAt(0)->motion_params.words[kVerticalLimit];
  // The soft zone's width grows with the pitch: 5 at pitch 1, but only 1.5 at pitch 0.3. It is
  // zero only at zero pitch, where the climb is zero too, so neither branch below divides by it.
  const float n = std::fabs(pitch * margin);
  float o = 1.0f * (static_cast<float>(std::sin(static_cast<double>(pitch * 1.0f))) * (speed * climb));
  if (h + o > ceiling && o > 0.0f) {
    // Negative while still below the ceiling, which makes the factor exceed one. From 29 at pitch
    // 1 and speed 2, p is -1 and the climb of about 3.37 grows by 1.2 to about 4.04.
    const float p = h - ceiling;
    if (p > n) {
      o = 0.0f;
    } else {
      o = o * (1.0f - p / n);
      // Ends the climb at the zone's edge. From 34 at speed 4, about 6.73 shrinks by 0.2 to 1.35,
      // which would end 5.35 above the ceiling, so it becomes 1 and the height 35.
      if (p + o > n) o = n - p;
    }
  } else if (h + o < floor && o < 0.0f) {
    const float p = floor - h;
    if (p > n) {
      o = 0.0f;
    } else {
      o = o * (1.0f - p / n);
      if (p - o > n) o = p - n;
    }
  }
  // The impulse joins after the climb is softened, so only the soft limit and the step cap act on
  // it.
  float y = h + ((1.0f * o + impulse_y) + 0.0f);
  const float k = std::fabs(pitch) * *kLimitSoftnessSlope + *kLimitSoftnessBase;
  if (y > ceiling) {
    y = ceiling + (y - ceiling) * k;
    // Written as a negated comparison so that a distance exactly equal to the snap distance also
    // snaps.
    if (!(std::fabs(y - ceiling) > *kSnapDistance)) y = ceiling;
  } else if (y < floor) {
    y = floor + (y - floor) * k;
    if (!(std::fabs(y - floor) > *kSnapDistance)) y = floor;
  }
  const float d = y - h;
  // The band is the open range from -15 to 35, tested on the new height and not the old one.
  if (std::fabs(d) > limit && ((y > floor - margin && y < ceiling + margin) || contact)) {
    y = h + (d < 0.0f ? -1.0f : 1.0f) * limit;
  }
  return y;
}

TEST_F(PlayerFlightTest, HeightLimitersSoftenClimbsBeyondCeilingAndFloor) {
  struct Case {
    const char* what;
    float h;
    float pitch;
    float speed;
  };
  const Case cases[] = {
      {"climb from below across the ceiling (P negative)", 29.0f, 1.0f, 2.0f},
      {"climb inside the soft zone capped at N", 34.0f, 1.0f, 4.0f},
      {"climb beyond the soft zone stops", 36.0f, 1.0f, 4.0f},
      {"dive across the floor", -9.0f, -1.0f, 4.0f},
      {"dive inside the floor's soft zone", -14.0f, -1.0f, 4.0f},
      {"level flight between the limits", 10.0f, 0.3f, 2.0f},
  };
  for (const Case& c : cases) {
    PlayerRecord& r = Record(0);
    r.position[1] = c.h;
    HoldPitch(c.pitch);
    // The lever is zero in these cases, so the normal speed is the speed flown.
    Set(kSideSpeed, c.speed);
    Step();
    EXPECT_EQ(float{r.position[1]}, ExpectedHeight(c.h, c.pitch, c.speed, 0.0f, false)) << c.what;
    EXPECT_EQ(float{r.display_position[1]}, float{r.position[1]}) << c.what;
    EXPECT_LE(float{r.position[1]}, Get(kCeiling) + Get(kHeightMargin)) << c.what;
    EXPECT_GE(float{r.position[1]}, Get(kRiseCeiling) - Get(kHeightMargin)) << c.what;
  }
}

TEST_F(PlayerFlightTest, VerticalCutOnlyInsideTheWidenedBandOrWithContact) {
  Set(kVerticalLimit, 1.0f);
  struct Case {
    const char* what;
    float h;
    float impulse;
    bool contact;
    float want;
  };
  // Softness is 0.5 at zero pitch, so 50 - 3 = 47 becomes 30 + 17 * 0.5 = 38.5. That lies above 35
  // and stays uncut, although the step is 11.5; with contact the same step is cut to 1, giving 49.
  const Case cases[] = {
      {"inside the band", 0.0f, 3.0f, false, 1.0f},
      {"outside the band passes uncut", 50.0f, -3.0f, false, 38.5f},
      {"outside the band with contact", 50.0f, -3.0f, true, 49.0f},
  };
  for (const Case& c : cases) {
    PlayerRecord& r = Record(0);
    r.flags = kPlayerLocal | (c.contact ? kPlayerContact : 0u);
    r.position[1] = c.h;
    r.impulse[1] = c.impulse;
    HoldPitch(0.0f);
    Step();
    EXPECT_FLOAT_EQ(float{r.position[1]}, c.want) << c.what;
    EXPECT_EQ(float{r.impulse[1]}, 0.0f) << "the impulse is consumed";
  }
}

TEST_F(PlayerFlightTest, OrientationUsesTheScaledAnglesOutsideARollFade) {
  PlayerRecord& r = Record(0);
  r.position[1] = 33.0f;  // above the ceiling: the pitch display factor drops
  HoldPitch(0.4f);
  r.mode_b = 2;           // rolling, but at amount zero the fade is exactly one
  r.roll_amount = 0.0f;
  r.roll_angle = 0.25f;
  Step();
  // Taken from the height after the step, since the display factor follows the limited position,
  // not the starting 33.
  const float excess = (float{r.position[1]} - 30.0f) / 5.0f;
  EXPECT_EQ(float{r.pitch_display}, 1.0f - 0.5f * std::fmin(excess, 1.0f));
  EXPECT_EQ(float{r.rotation[0]}, r.pitch_display * r.aim_angles[0]);
  EXPECT_EQ(float{r.rotation[1]}, r.aim_angles[1] * *kPitchYawSmoothing);
  EXPECT_EQ(float{r.rotation[2]}, 0.25f + r.aim_angles[2]);
  EXPECT_EQ(float{r.display_rotation[0]}, float{r.rotation[0]});
}

TEST_F(PlayerFlightTest, RollFadeTurnsTheHeadingByTheRollAngle) {
  PlayerRecord& r = Record(0);
  HoldPitch(0.4f);
  r.spin_values[0] = 0.5f;
  r.mode_b = 2;
  r.roll_amount = 0.5f;  // between entry and exit: the fade is zero
  r.roll_angle = 0.8f;
  Step();
  const float pitch = r.pitch_display * r.aim_angles[0];
  const float yaw = r.aim_angles[1] * *kPitchYawSmoothing;
  // The math routines take guest pointers, so the work area lies in guest memory: floats 0 to 15
  // hold the matrix, 16 to 19 the forward vector and 20 to 23 the resulting angles.
  GuestStackScratch scratch(24 * sizeof(be_f32));
  be_f32* m = scratch.as<be_f32>();
  const GuestPtr<be_f32> g(scratch.address());
  const GuestPtr<be_f32> f(scratch.address() + 16 * sizeof(be_f32));
  const GuestPtr<be_f32> angles(scratch.address() + 20 * sizeof(be_f32));
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  math::ApplyRotationY(g, yaw);
  math::ApplyRotationX(g, pitch);
  be_f32* fv = m + 16;
  // Forward is -z, so the vector is the negated third element of each row, taken before the matrix
  // is reset for the roll.
  for (int i = 0; i < 3; ++i) fv[i] = -float{m[4 * i + 2]};
  fv[3] = 0.0f;
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  math::ApplyRotationZ(g, 0.8f);
  math::TransformVectorByMatrix(g, f, f);
  // Fatal on failure, because the angles are compared next.
  ASSERT_EQ(math::VectorToAngles(f, angles), 1);
  EXPECT_EQ(float{r.rotation[0]}, float{m[20]});
  EXPECT_EQ(float{r.rotation[1]}, float{m[21]});
  EXPECT_NE(float{r.rotation[0]}, pitch) << "the roll turns the heading";
  EXPECT_EQ(float{r.rotation[2]}, 0.8f + r.aim_angles[2]);
}

}  // namespace
}  // namespace korvend::player
