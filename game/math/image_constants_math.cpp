/*
 * Defines the numeric constants that the maths routines read through value(), each with a name and
 * an initial value, and some pinned to a fixed address. Most values derive from one pi in single
 * or double precision. The precision is part of the behaviour, because comparisons and sums round
 * differently when a type changes.
 */
#include "game/math/image_constants_math.h"

#include <numbers>

namespace korvend::math {
namespace {

constexpr float kPiF = std::numbers::pi_v<float>;
constexpr double kPi = std::numbers::pi;

constexpr Matrix44Constant MakeIdentity() {
  Matrix44Constant m{};
  // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so the result is the same in row or
  // column order.
  for (int i = 0; i < 16; ++i) m[i] = be_f32{i % 5 == 0 ? 1.0f : 0.0f};
  return m;
}

// Taylor coefficients (-1)^k / n! for the powers the series evaluates: odd
// powers 1..23 for sine, then even powers 0..22 for cosine.
std::array<be_f32, 24> MakeSinCosCoefficients() {
  std::array<be_f32, 24> lanes{};
  for (int k = 0; k < 12; ++k) {
    for (int odd = 1; odd >= 0; --odd) {
      int power = 2 * k + odd;
      // A double is used because 13! already overflows a 32-bit integer and the powers go up to
      // 23.
      double factorial = 1.0;
      for (int i = 2; i <= power; ++i) factorial *= i;
      double coefficient = (k % 2 == 0 ? 1.0 : -1.0) / factorial;
      // For k = 1 the odd pass stores -1/6 (power 3) in lane 1 and the even pass -1/2 (power 2) in
      // lane 13.
      lanes[odd ? k : 12 + k] = be_f32{static_cast<float>(coefficient)};
    }
  }
  return lanes;
}

}  // namespace

ImageConstant<Matrix44Constant> IdentityMatrix{"IdentityMatrix", PinnedAt{0x82003330}, MakeIdentity()};

ImageConstant<be_f32> kZero{"kZero", PinnedAt{0x82000F7C}, be_f32{0.0f}};
ImageConstant<be_f32> kOne{"kOne", PinnedAt{0x820012B8}, be_f32{1.0f}};
ImageConstant<be_f32> kCentringFactor{"kCentringFactor", PinnedAt{0x820250B8}, be_f32{0.5f}};
ImageConstant<be_f32> kEpsilon{"kEpsilon", PinnedAt{0x82008960}, be_f32{1.0e-6f}};

ImageConstant<be_f32> kDegeneracyEpsilon{"kDegeneracyEpsilon", be_f32{1.0e-6f}};
ImageConstant<be_f32> kPositiveQuarterTurn{"kPositiveQuarterTurn", be_f32{kPiF / 2.0f}};
ImageConstant<be_f32> kNegativeQuarterTurn{"kNegativeQuarterTurn", be_f32{-kPiF / 2.0f}};
ImageConstant<be_f64> kQuarterTurnDouble{"kQuarterTurnDouble", be_f64{kPi / 2.0}};

// rand() gives 0..32767, so these keep results below 1.
ImageConstant<be_f32> kUnitRandomScale{"kUnitRandomScale", be_f32{1.0f / 32768.0f}};
ImageConstant<be_f32> kIntegerRangeScale{"kIntegerRangeScale", be_f32{1.0f / 32768.0f}};

// Single-precision pi lies slightly above this double, so WrapAngle treats an angle of exactly
// that float as too large and steps it down to kLowerAngleBound.
ImageConstant<be_f64> kHalfTurn{"kHalfTurn", be_f64{kPi}};
ImageConstant<be_f64> kQuarterTurn{"kQuarterTurn", be_f64{kPi / 2.0}};
ImageConstant<be_f32> kLowerAngleBound{"kLowerAngleBound", be_f32{-kPiF}};
// Doubling a float is exact, so this is precisely twice the magnitude of kLowerAngleBound.
ImageConstant<be_f32> kTurn{"kTurn", be_f32{2.0f * kPiF}};
// Beyond a few turns, stepping a turn at a time would take long; whole turns
// are then removed in one step.
ImageConstant<be_f32> kLargeAngleThreshold{"kLargeAngleThreshold", be_f32{4.0f * 2.0f * kPiF}};
// Negative, so that WrapAngle can add the counted turns to remove them.
ImageConstant<be_f64> kTurnCountFactor{"kTurnCountFactor", be_f64{-1.0 / (2.0 * kPi)}};
ImageConstant<be_f32> kLowerCosineBound{"kLowerCosineBound", be_f32{-1.0f}};

// Seconds at 60 frames a second to frames.
ImageConstant<be_f32> kScaleToIntFactor{"kScaleToIntFactor", PinnedAt{0x820251B8}, be_f32{60.0f}};

ImageConstant<be_f32> kColorByteScale{"kColorByteScale", be_f32{255.0f}};
ImageConstant<be_f32> kUnitColorScale{"kUnitColorScale", be_f32{1.0f / 255.0f}};

ImageConstant<be_f32> kEasePhaseFactor{"kEasePhaseFactor", be_f32{1.0f}};
ImageConstant<be_f32> kEasePhaseScale{"kEasePhaseScale", be_f32{kPiF}};

ImageConstant<be_f32> kSeriesHalfTurn{"kSeriesHalfTurn", be_f32{kPiF}};
ImageConstant<be_f32> kSeriesTurn{"kSeriesTurn", be_f32{2.0f * kPiF}};
// Divided in double and rounded once to single.
ImageConstant<be_f32> kSeriesInverseTurn{"kSeriesInverseTurn", be_f32{static_cast<float>(1.0 / (2.0 * kPi))}};
ImageConstant<std::array<be_f32, 24>> kSinCosCoefficients{"kSinCosCoefficients", MakeSinCosCoefficients()};

}  // namespace korvend::math
