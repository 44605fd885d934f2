#include "game/math/sin_cos.h"

#include "game/math/image_constants_math.h"
#include "game/math/sin_cos_series.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace korvend::math {
namespace {

struct SinCos {
  float sin;
  float cos;
};

SinCos Evaluate(float angle) {
  be_f32 s{0.0f};
  be_f32 c{0.0f};
  ComputeSinCos(&s, &c, angle);
  return {s, c};
}

class SinCosTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(SinCosTest, StaysWithinTwoMillionthsOfLibmOverFourTurns) {
  constexpr float kRange = 4.0f * std::numbers::pi_v<float>;
  float worst = 0.0f;
  for (int i = -20000; i <= 20000; ++i) {
    float angle = kRange * static_cast<float>(i) / 20000.0f;
    SinCos r = Evaluate(angle);
    float error = std::fmax(std::fabs(r.sin - static_cast<float>(std::sin(static_cast<double>(angle)))),
                            std::fabs(r.cos - static_cast<float>(std::cos(static_cast<double>(angle)))));
    if (error > worst) worst = error;
    ASSERT_LE(error, 2.0e-6f) << "angle " << angle << " sin " << r.sin << " cos " << r.cos;
  }
  EXPECT_GT(worst, 0.0f);  // the series is not libm: some rounding must show
}

TEST_F(SinCosTest, MinusHalfTurnIsNotNegated) {
  // angle + H is exactly 0, so no whole turn is taken off and x stays -H.
  // +H and -H + one turn reduce to -H too, so all three agree bit for bit;
  // negating at a = 0 would flip the sine's sign for -H alone.
  const float h = kSeriesHalfTurn.value();
  SinCos minus = Evaluate(-h);
  ASSERT_NE(minus.sin, 0.0f);
  EXPECT_NEAR(minus.cos, -1.0f, 2.0e-6f);
  for (float same : {h, -h + kSeriesTurn.value()}) {
    SinCos r = Evaluate(same);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.sin), std::bit_cast<uint32_t>(minus.sin)) << same;
    EXPECT_EQ(std::bit_cast<uint32_t>(r.cos), std::bit_cast<uint32_t>(minus.cos)) << same;
  }
}

TEST_F(SinCosTest, ManyTurnsReduceLikeTheAngleModuloATurn) {
  const float turn = kSeriesTurn.value();
  for (float base : {0.25f, 1.0f, -2.5f}) {
    SinCos near = Evaluate(base);
    for (int turns : {10, 100, -100, 1000}) {
      float angle = base + static_cast<float>(turns) * turn;
      SinCos far = Evaluate(angle);
      // Only the rounding of the angle itself and of n * turn separates them.
      float slack = 4.0f * std::fabs(angle) * 0x1p-23f;
      EXPECT_NEAR(far.sin, near.sin, slack) << base << " + " << turns << " turns";
      EXPECT_NEAR(far.cos, near.cos, slack) << base << " + " << turns << " turns";
    }
  }
}

TEST_F(SinCosTest, WritesCosineBeforeSineThroughOneAddress) {
  be_f32 both{0.0f};
  ComputeSinCos(&both, &both, 0.5f);
  EXPECT_EQ(static_cast<float>(both), Evaluate(0.5f).sin);
}

// Each thread keeps its recent angles' values: angles that share a slot,
// signed zeros and NaN, asked in turn and again, give the series' own bits.
TEST_F(SinCosTest, RememberedAnglesGiveTheSeriesBitsOfTheirOwnAngle) {
  std::vector<float> angles = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f, -3.5f};
  for (int i = 0; i < 300; ++i) angles.push_back(static_cast<float>(i) * 0.0137f - 2.0f);
  for (int pass = 0; pass < 3; ++pass) {
    for (float angle : angles) {
      const SinCos got = Evaluate(angle);
      const SinCosValues series = EvaluateSinCos(angle);
      EXPECT_EQ(std::bit_cast<uint32_t>(got.sin), std::bit_cast<uint32_t>(series.sin)) << angle << " pass " << pass;
      EXPECT_EQ(std::bit_cast<uint32_t>(got.cos), std::bit_cast<uint32_t>(series.cos)) << angle << " pass " << pass;
    }
  }
}

TEST_F(SinCosTest, ZeroGivesTheLeadingCosineCoefficient) {
  SinCos r = Evaluate(0.0f);
  EXPECT_EQ(r.cos, static_cast<float>(kSinCosCoefficients.value()[12]));
  EXPECT_EQ(std::fabs(r.sin), 0.0f);
}

}  // namespace
}  // namespace korvend::math
