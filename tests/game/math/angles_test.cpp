/*
 * Checks the angle functions against exact float results: the angle of a pair, pitch and yaw of a
 * vector, the angle between two vectors, and wrapping into a single turn. Vector inputs and
 * outputs live in guest memory, where Floats places them, while the scalar functions take plain
 * floats. Expected values repeat the rounding steps of the computation, since EXPECT_EQ leaves no
 * tolerance.
 */
#include "game/math/angles.h"

#include "guest_floats.h"

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace korvend::math {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kPiF = std::numbers::pi_v<float>;  // lies above pi
// Doubling a float is exact, so this exceeds a true turn by twice the excess of kPiF.
constexpr float kTurnF = 2.0f * kPiF;

using AnglesTest = GuestFloatsTest;

TEST_F(AnglesTest, Atan2AngleOnTheAxesAndDiagonals) {
  struct Case {
    float y, x, expected;
  };
  // The inner casts round the arctangent to float before it is added in double. For (-1, -2) the
  // result is a half turn plus atan(-0.5), about 2.678, negated because y is negative.
  const Case cases[] = {
      {0, 0, 0.0f},                                   // the neutral offset
      {0, 1, 0.0f},
      {0, -1, -static_cast<float>(kPi)},              // y = 0 takes the negative half turn
      {1, 0, static_cast<float>(kPi / 2)},
      {-1, 0, -static_cast<float>(kPi / 2)},
      {1, 1, static_cast<float>(std::atan(1.0))},
      {1, -1, static_cast<float>(kPi / 2 + static_cast<float>(std::atan(1.0)))},
      {-1, -1, -static_cast<float>(kPi / 2 + static_cast<float>(std::atan(1.0)))},
      {-1, -2, -static_cast<float>(kPi + static_cast<float>(std::atan(-0.5)))},
  };
  for (const Case& c : cases) EXPECT_EQ(Atan2Angle(c.y, c.x), c.expected) << c.y << ", " << c.x;
}

TEST_F(AnglesTest, VectorToAnglesGivesPitchAndYawOrRefusesNearZero) {
  GuestPtr<be_f32> out = Floats({7, 7});
  ASSERT_EQ(VectorToAngles(Floats({0, 0, -1}), out), 1);
  EXPECT_EQ(float(out[0]), 0.0f);
  EXPECT_EQ(float(out[1]), 0.0f);
  ASSERT_EQ(VectorToAngles(Floats({0, 1, 0}), out), 1);
  EXPECT_EQ(float(out[0]), static_cast<float>(kPi / 2));
  EXPECT_EQ(float(out[1]), 0.0f);
  ASSERT_EQ(VectorToAngles(Floats({-1, 0, 0}), out), 1);
  EXPECT_EQ(float(out[1]), static_cast<float>(kPi / 2)) << "yaw grows toward -x";

  GuestPtr<be_f32> untouched = Floats({7, 7});
  // Each component is tiny in magnitude, so the vector has no usable direction: the result is 0
  // and the output keeps its 7s.
  EXPECT_EQ(VectorToAngles(Floats({5e-7f, -5e-7f, 5e-7f}), untouched), 0);
  EXPECT_EQ(VectorToAnglesChecked(Floats({0, 1, 0}), GuestPtr<be_f32>()), 0);
  EXPECT_EQ(float(untouched[0]), 7.0f);
  EXPECT_EQ(float(untouched[1]), 7.0f);
}

TEST_F(AnglesTest, AngleBetweenVectorsClampsTheCosine) {
  EXPECT_EQ(AngleBetweenVectors(Floats({0, 0, 0}), Floats({1, 0, 0})), 0.0f);
  // The lengths 2 and 3 must cancel out, leaving a cosine of 0.
  EXPECT_EQ(AngleBetweenVectors(Floats({0, 2, 0}), Floats({3, 0, 0})), static_cast<float>(kPi / 2));
  EXPECT_EQ(AngleBetweenVectors(Floats({1, 0, 0}), Floats({-4, 0, 0})), static_cast<float>(kPi));
  // Equal vectors whose rounded cosine lands above 1 (|v|² = 2 and 0.27,
  // whose square roots squared fall just short of them): acos(1), not NaN.
  for (auto v : {Floats({1, 1, 0}), Floats({0.3f, 0.3f, 0.3f})}) {
    EXPECT_EQ(AngleBetweenVectors(v, v), 0.0f) << float(v[0]) << ", " << float(v[1]) << ", " << float(v[2]);
  }
}

TEST_F(AnglesTest, WrapAngleStepsByTurnsOrRemovesWholeTurnsWhenLarge) {
  const float below_pi = std::nextafter(kPiF, 0.0f);
  struct Case {
    float angle, expected;
  };
  // Turns are taken off one at a time because each float subtraction rounds: 10 goes to about
  // 3.717, still above pi, then to about -2.566.
  const Case cases[] = {
      {below_pi, below_pi},                       // the largest float not above the double half turn
      {kPiF, kPiF - kTurnF},                      // float pi lies above it
      {-kPiF, -kPiF},                             // the lower bound itself
      {-10.0f, (-10.0f + kTurnF) + kTurnF},       // two steps up
      {10.0f, (10.0f - kTurnF) - kTurnF},
      {100.0f, static_cast<float>(100.0 - 15.0 * kTurnF)},  // 15 whole turns; the result stays above pi
      {-100.0f, static_cast<float>(-100.0 + 15.0 * kTurnF)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<uint32_t>(WrapAngle(c.angle)), std::bit_cast<uint32_t>(c.expected)) << c.angle;
  }
  EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::quiet_NaN())));
  // Subtracting turns from infinity never makes it smaller, so it has to come back without being
  // stepped down.
  EXPECT_TRUE(std::isinf(WrapAngle(std::numeric_limits<float>::infinity())));
}

TEST_F(AnglesTest, AngleDeltaWrapsTheDifference) {
  // The result is the second angle minus the first, wrapped: -6 becomes about 0.283, the short way
  // round.
  EXPECT_EQ(AngleDelta(3.0f, -3.0f), -6.0f + kTurnF);
  EXPECT_EQ(AngleDelta(-3.0f, 3.0f), 6.0f - kTurnF);
  EXPECT_EQ(AngleDelta(1.0f, 1.5f), 0.5f);
  EXPECT_EQ(AngleDelta(0.0f, 10.0f), (10.0f - kTurnF) - kTurnF);
}

}  // namespace
}  // namespace korvend::math
