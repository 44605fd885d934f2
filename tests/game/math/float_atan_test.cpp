// The inline atan and the angles built on it against the run-time's atan:
// the atan's float through a stride over [-1, 1] and at its edges (the
// small-argument cut, the pieces' bounds, the ends, and the arguments it
// hands on), and pitch and yaw of VectorValuesToAngles and the inline steps
// against the same steps on the run-time's atan, on edge and random
// directions.

#include "game/math/angle_steps.h"
#include "game/math/angles.h"
#include "generated/default/title_image.h"
#include "platform/crt/math_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#include <random>

namespace korvend::math::test {
namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

uint32_t RunTimeAtanBits(float x) { return Bits(static_cast<float>(crt::atan(x))); }

TEST(FloatAtanTest, GivesTheRunTimesFloatThroughoutMinusOneToOne) {
  const uint32_t one = Bits(1.0f);
  int32_t differing = 0;
  for (uint32_t b = 0; b <= one; b += 251u) {
    for (const uint32_t sign : {0u, 0x80000000u}) {
      const float x = std::bit_cast<float>(b | sign);
      if (Bits(AtanOfFloat(x)) != RunTimeAtanBits(x)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(FloatAtanTest, GivesTheRunTimesFloatAtItsEdges) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> edges = {0.0f, -0.0f, 1.0f, -1.0f, 0x1p-12f, std::nextafter(0x1p-12f, 0.0f), 0x1p-149f,
                              std::nextafter(1.0f, 2.0f), 2.0f, -7.5f, 1e30f, inf, -inf, nan, -nan};
  for (int32_t k = 1; k <= 32; ++k) {  // the pieces' bounds and their neighbours
    const float bound = static_cast<float>(k) / 32.0f;
    for (const float x : {bound, std::nextafter(bound, 0.0f), std::nextafter(bound, 2.0f)}) {
      edges.push_back(x);
      edges.push_back(-x);
    }
  }
  for (const float x : edges) EXPECT_EQ(Bits(AtanOfFloat(x)), RunTimeAtanBits(x)) << x;
}

// Atan2Angle's steps on the run-time's atan, as they stand without the
// inline one.
float RunTimeAtan2Angle(float y, float x) {
  const auto atan = [](float v) { return static_cast<float>(crt::atan(v)); };
  const float ay = std::fabs(y);
  if (!(ay > x)) return x == 0.0f ? float(kZero.value()) : atan(y / x);
  if (x < -ay) {
    const float r = static_cast<float>(kHalfTurn.value() + atan(ay / x));
    return y > 0.0f ? r : -r;
  }
  const float r = static_cast<float>(kQuarterTurn.value() - atan(x / ay));
  return y < 0.0f ? -r : r;
}

class AnglesOnFloatAtanTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  static void ExpectSameAngles(float x, float y, float z) {
    const float e = kEpsilon.value();
    const bool zero = std::fabs(x) < e && std::fabs(y) < e && std::fabs(z) < e;
    const float h = std::sqrt(std::fma(z, z, x * x));
    const float want[2] = {zero ? 0.0f : RunTimeAtan2Angle(y, h), zero ? 0.0f : RunTimeAtan2Angle(-x, -z)};
    float got[2] = {0.0f, 0.0f};
    EXPECT_EQ(VectorValuesToAngles(x, y, z, got), zero ? 0 : 1);
    float inline_got[2] = {0.0f, 0.0f};
    EXPECT_EQ(ValuesToAnglesWith(x, y, z, inline_got, ReadAngleConstants()), zero ? 0 : 1);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Bits(got[i]), Bits(want[i])) << x << " " << y << " " << z;
      EXPECT_EQ(Bits(inline_got[i]), Bits(want[i])) << x << " " << y << " " << z;
    }
  }
};

TEST_F(AnglesOnFloatAtanTest, MatchTheRunTimesOnEdgeDirections) {
  const float e = kEpsilon.value();
  const float cases[][3] = {
      {0, 0, 0},     {0.5f * e, -0.5f * e, 0}, {e, 0, 0},   {0, 0, -1}, {0, 0, 1},   {1, 0, 0},  {-1, 0, 0},
      {0, 1, 0},     {0, -1, 0},               {1, 1, -1},  {-3, 2, 4}, {2, -5, 0},  {0, 3, -3}, {-0.0f, 0, -2},
      {1e-20f, 1, 0}, {1e20f, 1e-20f, -1e20f},
  };
  for (const auto& v : cases) ExpectSameAngles(v[0], v[1], v[2]);
}

TEST_F(AnglesOnFloatAtanTest, MatchTheRunTimesOnRandomDirections) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> component(-10.0f, 10.0f);
  std::uniform_int_distribution<int32_t> exponent(-30, 30);
  for (int32_t i = 0; i < 20000; ++i) {
    const float scale = std::ldexp(1.0f, exponent(random));
    ExpectSameAngles(component(random) * scale, component(random) * scale, component(random));
  }
}

}  // namespace
}  // namespace korvend::math::test
