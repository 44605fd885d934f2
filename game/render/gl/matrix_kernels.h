#pragma once
// The two builds of the matrix kernels behind matrix_multiply.h: one with the
// processor's fused multiply-add instructions and one that fuses through the
// C library. Both give the same bits; the public calls pick the hardware one
// when the processor has it. Declared here so that tests can check both.

#include "generated/default/be.h"

namespace korvend::render::matrix_kernels {

bool HasHardwareFma();

void MultiplyPortable(be_f32* out, const be_f32* a, const be_f32* b);
void TranslatePortable(be_f32* m, float x, float y, float z);

// Only where HasHardwareFma() is true.
void MultiplyHardware(be_f32* out, const be_f32* a, const be_f32* b);
void TranslateHardware(be_f32* m, float x, float y, float z);

}  // namespace korvend::render::matrix_kernels
