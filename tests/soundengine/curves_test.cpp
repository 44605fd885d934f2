// Parameter curves: evaluation with clamped ends and linear segments, the
// lookup by id with its neutral answers, the x range of a set, and the
// release of a curve's points.

#include "soundengine/params/params_constants.h"
#include "tests/soundengine/curve_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::soundengine::test {
namespace {

// Curves are built from literal points, evaluated directly or through a set, and compared exactly,
// which works because the chosen values interpolate without rounding. NaN is among the inputs
// because it compares false with every number, yet evaluation must still answer a point's y
// instead of passing NaN on. The range and release tests instead check what a call leaves in
// memory and in the heap count.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using ParameterCurveTest = CurveTest;

TEST_F(ParameterCurveTest, AOnePointCurveAnswersItsYEverywhere) {
  const uint32_t curve = HandCurve(3, {{1.0f, 7.5f}});
  for (float x : {-100.0f, 1.0f, 2.0f, 1e30f, kNaN}) EXPECT_EQ(EvaluateCurve(curve, x), 7.5f) << x;
}

TEST_F(ParameterCurveTest, EvaluationClampsTheEndsAndInterpolatesBetweenPoints) {
  const uint32_t curve = HandCurve(1, {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 30.0f}});
  const struct {
    float x, y;
  } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {1.5f, 20.0f},
               {2.0f, 30.0f}, {5.0f, 30.0f}, {kNaN, 0.0f}};
  // The x of 1.5 lies halfway from (1, 10) to (2, 30), so 10 + 0.5 * 20 = 20. NaN gets the first
  // point's y, as an x below the curve does.
  for (const auto& c : cases) EXPECT_EQ(EvaluateCurve(curve, c.x), c.y) << c.x;
}

TEST_F(ParameterCurveTest, TheSegmentIsFoundByTheFirstPointAtOrAboveX) {
  // Two points share x = 1: a value just above it lies on the later segment.
  const uint32_t curve = HandCurve(1, {{0.0f, 0.0f}, {1.0f, 4.0f}, {1.0f, 8.0f}, {3.0f, 12.0f}});
  EXPECT_EQ(EvaluateCurve(curve, 1.0f), 4.0f);
  // The first point at or above 2 is (3, 12) and the one before it is (1, 8), so 8 + 0.5 * 4 = 10;
  // a segment starting at (1, 4) would give 8.
  EXPECT_EQ(EvaluateCurve(curve, 2.0f), 10.0f);
}

TEST_F(ParameterCurveTest, ACurveWithoutPointsAnswersItsIdsNeutralValue) {
  EXPECT_EQ(EvaluateCurve(HandCurve(0, {}), 0.5f), float{*kParamMultiplicativeNeutral});
  EXPECT_EQ(EvaluateCurve(HandCurve(9, {}), 0.5f), float{*kParamAdditiveNeutral});
}

TEST_F(ParameterCurveTest, LookupByIdEvaluatesTheFirstCurveOfTheIdOrAnswersTheNeutralValue) {
  const uint32_t set = HandSet({HandCurve(3, {{0.0f, 1.0f}}), HandCurve(3, {{0.0f, 2.0f}}),
                                HandCurve(6, {})});
  // 0xDEAD fills an argument that must not influence the answer.
  const auto byId = [&](uint32_t id) { return CallVirtual<float>(set, kCurveSetSlotEvaluate, 0xDEADu, id, 0.0f); };
  EXPECT_EQ(byId(3), 1.0f);
  EXPECT_EQ(byId(0), float{*kParamMultiplicativeNeutral});
  EXPECT_EQ(byId(5), float{*kParamAdditiveNeutral});
  // Id 6 is in the set but has no points, so it answers as the absent id 5 does.
  EXPECT_EQ(byId(6), float{*kParamAdditiveNeutral});
  EXPECT_EQ(EvaluateCurveSetById(HandSet({}), 0, 0, 0.0f), float{*kParamMultiplicativeNeutral});
}

TEST_F(ParameterCurveTest, TheRangeSpansTheSmallestStartAndTheLargestEndOfCurvesWithPoints) {
  GuestStackScratch out(8);
  be_f32* range = out.as<be_f32>();  // [0] end, [1] start
  const auto rangeOf = [&](uint32_t set) {
    // No expected range contains 99, so an output word the call leaves unwritten fails the
    // comparison.
    range[0] = 99.0f;
    range[1] = 99.0f;
    GetCurveSetRange(set, out.address(), out.address() + 4);
    return std::pair<float, float>{range[1], range[0]};
  };
  const uint32_t spans = HandSet({HandCurve(1, {{0.0f, 0.0f}, {2.0f, 1.0f}}), HandCurve(2, {}),
                                  HandCurve(2, {{-1.0f, 0.0f}, {1.0f, 1.0f}})});
  EXPECT_EQ(rangeOf(spans), std::pair(-1.0f, 2.0f));
  // With the empty curve leading, a smallest start seeded with 0 would wrongly stay below 0.5.
  const uint32_t led = HandSet({HandCurve(2, {}), HandCurve(1, {{0.5f, 0.0f}, {0.75f, 1.0f}})});
  EXPECT_EQ(rangeOf(led), std::pair(0.5f, 0.75f));
  const float k0 = *kParamAdditiveNeutral;
  EXPECT_EQ(rangeOf(HandSet({})), std::pair(k0, k0));
  EXPECT_EQ(rangeOf(HandSet({HandCurve(0, {})})), std::pair(k0, k0));
}

TEST_F(ParameterCurveTest, ReleasingPointsTwiceFreesThemOnce) {
  const int32_t before = HeapUsed();
  const uint32_t curve = HandCurve(1, {{0.0f, 0.0f}, {1.0f, 1.0f}});
  const int32_t withPoints = HeapUsed();
  ReleaseCurvePoints(curve);
  const int32_t released = HeapUsed();
  EXPECT_LT(released, withPoints);
  ReleaseCurvePoints(curve);
  EXPECT_EQ(HeapUsed(), released);
  const ParameterCurve& c = *GuestRecord<ParameterCurve>(curve);
  EXPECT_EQ(c.count, 0u);
  EXPECT_EQ(c.points, 0u);
  // Releasing the points leaves the curve's own record allocated, so it is freed here before the
  // heap count can return to its starting value.
  FreeTaggedBlock(curve, sizeof(ParameterCurve));
  EXPECT_EQ(HeapUsed(), before);
}

}  // namespace
}  // namespace korvend::soundengine::test
