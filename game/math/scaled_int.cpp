/*
 * Multiplies by one image constant and lets the saturating truncation absorb NaN and out-of-range
 * products.
 */
#include "game/math/scaled_int.h"

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"

namespace korvend::math {

int32_t ScaleFloatToInt(float x) {
  const float scaled = x * kScaleToIntFactor.value();
  return core::TruncateSaturating<int32_t>(scaled);
}

}  // namespace korvend::math
