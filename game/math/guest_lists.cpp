/*
 * Collects this module's guest functions and globals into two static tables, handed out as spans
 * that stay valid after the call returns.
 */
#include "game/math/guest_lists.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/scaled_int.h"

namespace korvend::math {

std::span<const GuestFunctionDef> MathGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821E0470, MatrixStackInit),
      GUEST_FUNCTION_AT(0x824FB920, ConstructMatrixStack),
      GUEST_FUNCTION_AT(0x8220A960, ScaleFloatToInt),
  };
  return functions;
}

std::span<GuestGlobalBase* const> MathGuestGlobals() {
  // The entries are addresses of the objects themselves, not copies. Each constant defined in
  // image_constants_math.cpp has an entry here, and nothing ties the two lists together, so a
  // constant added there has to be added here by hand.
  static GuestGlobalBase* const globals[] = {
      &IdentityMatrix,
      &kZero,
      &kOne,
      &kCentringFactor,
      &kEpsilon,
      &kDegeneracyEpsilon,
      &kPositiveQuarterTurn,
      &kNegativeQuarterTurn,
      &kQuarterTurnDouble,
      &kUnitRandomScale,
      &kIntegerRangeScale,
      &kHalfTurn,
      &kQuarterTurn,
      &kLowerAngleBound,
      &kTurn,
      &kLargeAngleThreshold,
      &kTurnCountFactor,
      &kLowerCosineBound,
      &kScaleToIntFactor,
      &kColorByteScale,
      &kUnitColorScale,
      &kEasePhaseFactor,
      &kEasePhaseScale,
      &kSeriesHalfTurn,
      &kSeriesTurn,
      &kSeriesInverseTurn,
      &kSinCosCoefficients,
      &gMatrixStack,
      &gCurrentMatrixStack,
  };
  return globals;
}

}  // namespace korvend::math
