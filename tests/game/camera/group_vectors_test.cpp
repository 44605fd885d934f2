// The group families' shared motion helpers: normalising a zero vector, and
// the clock's unit crossings by saturating truncations compared in their low
// 32 bits.

#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvend::camera::test {
namespace {

class GroupVectorsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(GroupVectorsTest, AZeroVectorNormalisesToTheBiasAlone) {
  auto& bias = *SparkDirectionBias;
  const auto saved = bias;
  bias[0] = 0.25f;
  bias[1] = -0.5f;
  bias[2] = 1.0f;
  EXPECT_EQ(NormaliseBiased({0, 0, 0}), (Vec3f{0.25f, -0.5f, 1.0f}));
  EXPECT_EQ(NormaliseBiased({0, 3, 0}), (Vec3f{0.25f, 0.5f, 1.0f}));
  bias = saved;
}

TEST_F(GroupVectorsTest, UnitCrossingsCompareSaturatedTruncationsInTheirLow32Bits) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float t, previous;
    bool crossed;
  };
  const Case cases[] = {
      {1.0f, 0.75f, true},          {1.75f, 1.0f, false},       {-0.5f, 0.5f, false},  // both truncate to 0
      {-1.0f, -0.5f, true},         {4294967296.0f, 0.0f, false},  // 2^32: the same low 32 bits
      {kNaN, -1e30f, false},  // saturated alike
      {kNaN, 0.0f, false},    // the lowest 64-bit value has zero low bits
      {kNaN, 1.0f, true},     {1e30f, 2e30f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CrossedUnit(c.t, c.previous), c.crossed) << c.t << " " << c.previous;
  EXPECT_EQ(TruncateUnit(kNaN), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TruncateUnit(3e9f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TruncateUnit(-5.9f), -5);
}

}  // namespace
}  // namespace korvend::camera::test
