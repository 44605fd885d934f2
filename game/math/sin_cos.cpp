/*
 * Computes both values before storing either, so outputs that share an address keep the sine.
 */
#include "game/math/sin_cos.h"

#include "game/math/fma_clones.h"
#include "game/math/sin_cos_series.h"

namespace korvend::math {

KORVEND_FMA_CLONES void ComputeSinCos(be_f32* sin_out, be_f32* cos_out, float angle) {
  const SinCosValues values = SinCosOfAngle(angle);
  *cos_out = values.cos;
  *sin_out = values.sin;
}

}  // namespace korvend::math
