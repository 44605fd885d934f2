#pragma once
// Sine and cosine of one angle in radians, as the game's transforms compute
// them: the angle is reduced to one turn around zero and two power series are
// evaluated four lanes at a time, every product and sum rounded to single
// precision. The cosine is written first, then the sine.

#include "generated/default/be.h"

namespace korvend::math {

void ComputeSinCos(be_f32* sin_out, be_f32* cos_out, float angle);

}  // namespace korvend::math
