// The sun level: the angle between the view and light entry 0, the
// immediate and adapted levels, the accumulator and its jumps.

#include "game/flow/image_constants_brightness.h"
#include "game/flow/sun_level.h"
#include "game/settings/image_constants_settings.h"
#include "game/views/view_manager.h"
#include "tests/game/flow/brightness_fixture.h"

#include <cmath>
#include <numbers>

namespace korvend::flow::test {
namespace {

class SunLevelTest : public BrightnessTest {
 protected:
  void SetUp() override {
    BrightnessTest::SetUp();
    object_pool::SunLevelParams& p = Params();
    p.enable = 1;
    p.full_angle = 10.0f;
    p.out_angle = 20.0f;
    p.level = 2.0f;
    p.adapted_level = 3.0f;
    p.adapt_time = 1.0f;
    SetLightDirection(0.0f, 0.0f, -1.0f);  // straight ahead
  }

  static object_pool::SunLevelParams& Params() { return Body().sun_level; }
  static SunLevelState& Sun() { return State().sun; }
  static float Compute() { return ComputeSunLevel(GuestPtrTo(&Sun()), GuestPtrTo(&Params())); }
  static void SetSun(float visibility, float accumulator, float rate) {
    Sun().visibility = visibility;
    Sun().accumulator = accumulator;
    Sun().rate = rate;
  }
};

TEST_F(SunLevelTest, AngleBetweenVectorsRunsFromZeroToPi) {
  const uint32_t vectors = Guest(24);
  auto* v = GuestRecord<be_f32>(vectors);
  struct Case {
    std::array<float, 6> a_b;
    float angle;
  };
  for (const Case& c : {Case{{1, 0, 0, 2, 0, 0}, 0.0f},
                        Case{{1, 0, 0, 0, 3, 0}, static_cast<float>(std::numbers::pi / 2)},
                        Case{{0, 0, 1, 0, 0, -1}, static_cast<float>(std::numbers::pi)},
                        Case{{1, 1, 0, 1, 0, 0}, static_cast<float>(std::numbers::pi / 4)}}) {
    for (size_t i = 0; i < 6; ++i) v[i] = c.a_b[i];
    EXPECT_FLOAT_EQ(AngleBetweenVectorsAtan2(GuestPtr<const be_f32>(vectors), GuestPtr<const be_f32>(vectors + 12)),
                    c.angle);
  }
}

TEST_F(SunLevelTest, DisabledReturnsTheUnitLevelAndZeroesTheState) {
  Params().enable = 0;
  SetSun(0.5f, 4.0f, 1.0f);
  EXPECT_EQ(Compute(), 1.0f);
  EXPECT_EQ(Sun().visibility, 0.0f);
  EXPECT_EQ(Sun().accumulator, 0.0f);
  EXPECT_EQ(Sun().rate, 0.0f);
}

TEST_F(SunLevelTest, LightInViewGrowsTheAccumulatorByOnePerUpdateTowardTheAdaptedLevel) {
  float previous = 0.0f;
  for (int update = 1; update <= 3; ++update) {
    const float level = Compute();
    EXPECT_EQ(Sun().visibility, 1.0f);
    EXPECT_EQ(Sun().rate, 1.0f);
    EXPECT_EQ(Sun().accumulator, static_cast<float>(update));
    // Between L and L2, moving toward L2 by the power of the adaptation.
    const double q = 1.0 - std::pow(2.0, -(static_cast<double>(update) / 60.0));
    EXPECT_NEAR(level, 2.0 + q, 1e-6);
    EXPECT_GT(level, previous);
    previous = level;
  }
}

TEST_F(SunLevelTest, TheLevelFollowsViewZeroAsTheViewManagerComputesIt) {
  views::ViewManagerInit(0);  // view 0 at the origin, looking down -z
  Compute();
  EXPECT_EQ(Sun().visibility, 1.0f) << "the light straight ahead";
  views::gViewTable->views[0].param_b[1] = static_cast<float>(std::numbers::pi / 2);  // a quarter turn
  views::ViewManagerUpdate(0);
  EXPECT_EQ(Compute(), 1.0f);
  EXPECT_EQ(Sun().visibility, 0.0f) << "the light beside the view";
}

TEST_F(SunLevelTest, LightOutOfViewGivesTheUnitLevelAndNoAccumulation) {
  SetLightDirection(1.0f, 0.0f, 0.0f);  // 90 degrees off the view
  SetSun(0.0f, 5.0f, 1.0f);
  EXPECT_EQ(Compute(), 1.0f);
  EXPECT_EQ(Sun().visibility, 0.0f);
  EXPECT_EQ(Sun().accumulator, 0.0f);
  EXPECT_EQ(Sun().rate, 0.0f);
}

TEST_F(SunLevelTest, HalfwayBetweenTheAnglesHalvesTheVisibility) {
  // 15 degrees off the view, halfway between 10 and 20.
  const float a = static_cast<float>(15.0 * std::numbers::pi / 180.0);
  SetLightDirection(std::sin(a), 0.0f, -std::cos(a));
  Compute();
  EXPECT_NEAR(Sun().visibility, 0.5f, 1e-5);
}

// A rise of the visibility of at least KT replaces a positive rate by KW
// times the accumulator; a negative KW drains it, and below zero both reset.
TEST_F(SunLevelTest, VisibilityJumpReplacesTheRate) {
  SetConstant(settings::kOptionFloatC, 0.5f);
  struct Case {
    float factor;
    float rate;
    float accumulator;
  };
  for (Case c : {Case{-0.5f, -1.5f, 1.5f}, Case{-2.0f, 0.0f, 0.0f}, Case{0.5f, 1.5f, 4.5f}}) {
    SetConstant(kSunJumpRateFactor, c.factor);
    SetSun(0.0f, 3.0f, 1.0f);
    Compute();
    EXPECT_EQ(Sun().rate, c.rate) << c.factor;
    EXPECT_EQ(Sun().accumulator, c.accumulator) << c.factor;
  }
  // A rate of zero is not replaced.
  SetSun(0.0f, 3.0f, 0.0f);
  Compute();
  EXPECT_EQ(Sun().rate, 0.0f);
  EXPECT_EQ(Sun().accumulator, 3.0f);
}

}  // namespace
}  // namespace korvend::flow::test
