#pragma once
// A float count scaled into a whole number of units.

#include <cstdint>

namespace korvend::math {

// x times kScaleToIntFactor in single precision, truncated toward zero;
// NaN and products below the int32 range give INT32_MIN, products at or
// above 2^31 give INT32_MAX.
int32_t ScaleFloatToInt(float x);

}  // namespace korvend::math
