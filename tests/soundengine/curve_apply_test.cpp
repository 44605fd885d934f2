// Curve-set application: each id folds its curve's value into its target
// fields (multiplier, value/scale pairs, the complemented pair, lanes, the
// gated marked sum, the saturating level), later lane values replace
// earlier ones, and the weighted lane sums.

#include "soundengine/params/curve_apply.h"
#include "soundengine/params/params_constants.h"
#include "tests/soundengine/curve_fixture.h"

#include <climits>
#include <cmath>
#include <limits>

namespace korvend::soundengine::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CurveApplyTest : public CurveTest {
 protected:
  CurveApplyTest() : target_room_(kCurveTargetBytes) {
    std::memset(GuestRecord<uint8_t>(target()), 0, kCurveTargetBytes);
  }
  uint32_t target() const { return target_room_.address(); }
  be_f32& F(uint32_t offset) { return *GuestRecord<be_f32>(target() + offset); }
  be_u32& W(uint32_t offset) { return *GuestRecord<be_u32>(target() + offset); }
  uint8_t& B(uint32_t offset) { return *GuestRecord<uint8_t>(target() + offset); }
  std::vector<uint8_t> Bytes() {
    const uint8_t* p = GuestRecord<uint8_t>(target());
    return {p, p + kCurveTargetBytes};
  }
  void Apply(uint32_t set, uint32_t enable = 0) { CallVirtual<void>(set, kCurveSetSlotApply, target(), 0.0f, enable); }
  // Lane i's sum at +176 + 4i, its weight at +208 + 4i.
  void SetLanes() {
    for (uint32_t i = 0; i < kCurveLaneCount; ++i) {
      F(176 + 4 * i) = 100.0f + float(i);
      F(208 + 4 * i) = 2.0f + float(i);
    }
  }

  GuestStackScratch target_room_;
};

TEST_F(CurveApplyTest, ASetWithoutCurvesLeavesTheTargetUntouched) {
  for (uint32_t i = 0; i < kCurveTargetBytes; ++i) B(i) = static_cast<uint8_t>(i * 7u);
  const std::vector<uint8_t> before = Bytes();
  Apply(HandSet({}), 1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(CurveApplyTest, ScaledIdsAddScaleTimesValueIntoTheirFields) {
  const struct {
    uint32_t id, value, scale;
  } fields[] = {{1, 40, 44},   {2, 48, 52},   {3, 116, 120}, {13, 760, 792}, {14, 764, 796}, {15, 768, 800},
                {16, 772, 804}, {17, 776, 808}, {18, 780, 812}, {19, 784, 816}, {20, 788, 820}, {21, 876, 880},
                {22, 884, 888}};
  for (const auto& f : fields) {
    std::memset(GuestRecord<uint8_t>(target()), 0, kCurveTargetBytes);
    F(f.value) = 1.0f;
    F(f.scale) = 2.0f;
    Apply(ConstantSet({{f.id, 3.0f}}));
    EXPECT_EQ(float{F(f.value)}, 7.0f) << "id " << f.id;
    EXPECT_EQ(float{F(f.scale)}, 2.0f) << "id " << f.id;
  }
}

TEST_F(CurveApplyTest, TwoCurvesOfAScaledIdAreBothAddedInOrder) {
  F(40) = 1.0f;
  F(44) = 0.5f;
  Apply(ConstantSet({{1, 4.0f}, {1, 6.0f}}));
  EXPECT_EQ(float{F(40)}, 6.0f);
}

TEST_F(CurveApplyTest, TheMultiplierAccumulatesItsOldValueTimesTheAdditiveNeutralAndIsScaled) {
  F(32) = 5.0f;
  F(36) = 2.0f;
  Apply(ConstantSet({{0, 3.0f}}));
  EXPECT_EQ(float{F(32)}, std::fmaf(2.0f, *kParamAdditiveNeutral, 5.0f));
  EXPECT_EQ(float{F(36)}, 6.0f);
}

TEST_F(CurveApplyTest, TheComplementedPairScalesTheDistanceFromTheMultiplicativeNeutral) {
  F(124) = 0.25f;
  F(128) = 0.5f;
  Apply(ConstantSet({{4, 0.2f}}));
  const float one = *kParamMultiplicativeNeutral;
  EXPECT_EQ(float{F(124)}, one - std::fmaf(one - 0.2f, 0.5f, one - 0.25f));
  EXPECT_EQ(float{F(128)}, 0.5f);
}

TEST_F(CurveApplyTest, ALaneCurveAddsItsValueTimesTheLaneWeightAndLeavesTheWeights) {
  SetLanes();
  Apply(ConstantSet({{7, 3.0f}}));
  for (uint32_t i = 0; i < kCurveLaneCount; ++i) {
    EXPECT_EQ(float{F(176 + 4 * i)}, 100.0f + float(i) + (i == 2 ? 3.0f * 4.0f : 0.0f)) << i;
    EXPECT_EQ(float{F(208 + 4 * i)}, 2.0f + float(i)) << i;
  }
}

TEST_F(CurveApplyTest, OnlyTheLaterOfTwoCurvesOfALaneReachesIt) {
  SetLanes();
  Apply(ConstantSet({{6, 5.0f}, {6, 1.0f}}));
  EXPECT_EQ(float{F(180)}, 101.0f + 1.0f * 3.0f);
}

TEST_F(CurveApplyTest, TheMarkedSumCountsOnlyWithTheRefreshByteOrTheEnableArgument) {
  const uint32_t set = ConstantSet({{23, 1.5f}});
  Apply(set, 0);
  EXPECT_EQ(Bytes(), std::vector<uint8_t>(kCurveTargetBytes, 0));
  const struct {
    uint8_t refresh;
    uint32_t enable;
  } gates[] = {{1, 0}, {0, 1}, {2, 1}};
  for (const auto& g : gates) {
    std::memset(GuestRecord<uint8_t>(target()), 0, kCurveTargetBytes);
    B(866) = g.refresh;
    Apply(set, g.enable);
    EXPECT_EQ(uint32_t{W(920)}, kCurveTargetMarkedSumBit);
    EXPECT_EQ(uint32_t{W(172)}, 1u);
    W(172) = 0u;
    Apply(set, g.enable);
    EXPECT_EQ(uint32_t{W(172)}, 0u) << "the marker is set once";
    EXPECT_EQ(float{F(892)}, 3.0f);
  }
  std::memset(GuestRecord<uint8_t>(target()), 0, kCurveTargetBytes);
  B(866) = 2;
  Apply(set, 2);
  EXPECT_EQ(float{F(892)}, 0.0f);
  EXPECT_EQ(uint32_t{W(920)}, 0u);
}

TEST_F(CurveApplyTest, TheLevelAddsTheTruncatedSaturatedValueAndWraps) {
  const struct {
    int32_t level;
    float v;
    int32_t result;
  } cases[] = {{10, 3.9f, 13},       {10, -3.9f, 7},         {0, kNaN, INT_MIN},
               {0, 3e9f, INT_MAX},   {0, -3e9f, INT_MIN},    {INT_MAX, 1.0f, INT_MIN}};
  for (const auto& c : cases) {
    W(152) = static_cast<uint32_t>(c.level);
    Apply(ConstantSet({{24, c.v}}));
    EXPECT_EQ(static_cast<int32_t>(uint32_t{W(152)}), c.result) << c.level << " + " << c.v;
  }
}

TEST_F(CurveApplyTest, IdsAbove24DriveNothing) {
  SetLanes();
  const std::vector<uint8_t> before = Bytes();
  Apply(ConstantSet({{25, 9.0f}, {255, 9.0f}}), 1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(CurveApplyTest, WeightedLanesSumWithTheOldWeightAndThenScaleIt) {
  SetLanes();
  be_f32 values[kCurveLaneCount];
  be_f32 scales[kCurveLaneCount];
  for (uint32_t i = 0; i < kCurveLaneCount; ++i) {
    values[i] = float(i);
    scales[i] = 0.5f;
  }
  EXPECT_EQ(AccumulateWeightedLanes(target(), values, scales), 1u);
  for (uint32_t i = 0; i < kCurveLaneCount; ++i) {
    EXPECT_EQ(float{F(176 + 4 * i)}, 100.0f + float(i) + float(i) * (2.0f + float(i))) << i;
    EXPECT_EQ(float{F(208 + 4 * i)}, (2.0f + float(i)) * 0.5f) << i;
  }
}

TEST_F(CurveApplyTest, ALoadedSetAppliesTheCurvesAtX) {
  // id 1 from y 0 at x 0 to y 8 at x 1: x = 0.5 adds 4 x scale.
  const uint32_t set = CreateSet({tools::CurveRow{1, 1.0f, 0.0f, 8.0f, 0.0f,
                                                  tools::WriteCurvePointTable({{0, 0}, {65535, 65535}})}});
  ASSERT_NE(set, 0u);
  F(44) = 1.0f;
  CallVirtual<void>(set, kCurveSetSlotApply, target(), 0.5f, 0u);
  EXPECT_NEAR(float{F(40)}, 4.0f, 1e-5f);
  DisposeParameterCurveSet(set);
}

}  // namespace
}  // namespace korvend::soundengine::test
