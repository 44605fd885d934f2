#pragma once
// Constants of the title image that the matrix stack, the transform builders
// and the maths helpers read, named by role.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::math {

using Matrix44Constant = std::array<be_f32, 16>;

extern ImageConstant<Matrix44Constant> IdentityMatrix;

// Shared by many routines: zero (also the neutral offset and the Euler
// angles' zero), one (also the unit scale constant), the centring factor and
// the threshold below which a length or difference counts as zero.
extern ImageConstant<be_f32> kZero;
extern ImageConstant<be_f32> kOne;
extern ImageConstant<be_f32> kCentringFactor;
extern ImageConstant<be_f32> kEpsilon;

// Matrix decompositions: the degeneracy threshold, the quarter turn as the
// two single-precision angles and as a double.
extern ImageConstant<be_f32> kDegeneracyEpsilon;
extern ImageConstant<be_f32> kPositiveQuarterTurn;
extern ImageConstant<be_f32> kNegativeQuarterTurn;
extern ImageConstant<be_f64> kQuarterTurnDouble;

// Random numbers: rand() scaled into [0, 1).
extern ImageConstant<be_f32> kUnitRandomScale;
extern ImageConstant<be_f32> kIntegerRangeScale;

// Angles: the principal range is [kLowerAngleBound, kHalfTurn].
extern ImageConstant<be_f64> kHalfTurn;
extern ImageConstant<be_f64> kQuarterTurn;
extern ImageConstant<be_f32> kLowerAngleBound;
extern ImageConstant<be_f32> kTurn;
extern ImageConstant<be_f32> kLargeAngleThreshold;
extern ImageConstant<be_f64> kTurnCountFactor;
extern ImageConstant<be_f32> kLowerCosineBound;

// ScaleFloatToInt's factor: a frame-rate-scaled count to whole units.
extern ImageConstant<be_f32> kScaleToIntFactor;

// Colours: float component to byte and back.
extern ImageConstant<be_f32> kColorByteScale;
extern ImageConstant<be_f32> kUnitColorScale;

// The cosine ease: t times both factors is the phase, a half turn at t = 1.
extern ImageConstant<be_f32> kEasePhaseFactor;
extern ImageConstant<be_f32> kEasePhaseScale;

// The sine and cosine series: the reduction's half turn, turn and inverse
// turn, and the coefficients of x^1..x^23 (three lanes of four for sine)
// followed by those of x^0..x^22 (three for cosine).
extern ImageConstant<be_f32> kSeriesHalfTurn;
extern ImageConstant<be_f32> kSeriesTurn;
extern ImageConstant<be_f32> kSeriesInverseTurn;
extern ImageConstant<std::array<be_f32, 24>> kSinCosCoefficients;

}  // namespace korvend::math
