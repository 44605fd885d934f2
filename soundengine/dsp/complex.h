#pragma once
// Complex arithmetic on pairs of big-endian doubles, for the filter design.
// Each routine reads its operands completely before writing the result, so
// the result may be one of the operands; the fused steps are exact
// multiply-adds rounded once.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

namespace korvend::soundengine {

struct ComplexDouble {
  be_f64 re;
  be_f64 im;
};
KORVEND_RECORD_SIZE(ComplexDouble, 16);

void AddComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b);
void MultiplyComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b);
// Divides through the reciprocal U / |b|^2; a zero divisor follows IEEE.
void DivideComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b);
void ScaleComplex(ComplexDouble& out, const ComplexDouble& a, double x);

}  // namespace korvend::soundengine
