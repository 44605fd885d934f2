/*
 * Works out each result in native doubles before storing it big-endian, with the order of the
 * fused steps fixing the last bits.
 */
#include "soundengine/dsp/complex.h"

#include "soundengine/dsp/dsp_constants.h"

#include <cmath>

namespace korvend::soundengine {

void AddComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b) {
  const double re = double(b.re) + double(a.re);
  const double im = double(b.im) + double(a.im);
  out = ComplexDouble{re, im};
}

void MultiplyComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b) {
  const double ar = a.re, ai = a.im, br = b.re, bi = b.im;
  const double re = std::fma(br, ar, -(ai * bi));
  const double im = std::fma(ai, br, bi * ar);
  out = ComplexDouble{re, im};
}

// Multiplies by the conjugate of b, then by one shared reciprocal of |b|^2. For (1 + 2i) / (3 +
// 4i), d is 25, nr 11 and ni 2, giving 0.44 + 0.08i.
void DivideComplex(ComplexDouble& out, const ComplexDouble& a, const ComplexDouble& b) {
  const double ar = a.re, ai = a.im, br = b.re, bi = b.im;
  const double d = std::fma(br, br, bi * bi);
  const double nr = std::fma(ar, br, ai * bi);
  const double ni = std::fma(ai, br, -(bi * ar));
  const double s = kDesignUnit / d;
  out = ComplexDouble{nr * s, s * ni};
}

void ScaleComplex(ComplexDouble& out, const ComplexDouble& a, double x) {
  const double im = a.im;
  out.re = double(a.re) * x;
  out.im = im * x;
}

}  // namespace korvend::soundengine
