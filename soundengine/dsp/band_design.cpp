/*
 * Designs a band filter by carrying poles, zeros and a gain from the analog plane to the digital
 * one and then multiplying them out into coefficients. DesignBandFilter runs the steps in order:
 * the analog set lives in a local, the digital set stays in the caller's record, and the expansion
 * reads it from there. Poles become the denominator and zeros the numerator. The gain is kept
 * apart in transferGain and is not multiplied into the numerator.
 */
#include "soundengine/dsp/band_design.h"

#include "generated/default/guest_class.h"
#include "soundengine/dsp/dsp_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

// A member that carries a table word but no object links; no slot of it is
// called.
GuestClassTable<1> kEngineComponentTable{"kEngineComponentTable", {nullptr}};

// The denominator of a pole or zero's bilinear image: B - T * root.
ComplexDouble BilinearDenominator(const ComplexDouble& root, double t) {
  return ComplexDouble{std::fma(-t, double(root.re), kDesignBilinearFactor), -(t * double(root.im))};
}

// The root's image (B + T * root) / (B - T * root).
void BilinearImage(ComplexDouble& out, const ComplexDouble& root, const ComplexDouble& d, double t) {
  const ComplexDouble numerator{std::fma(t, double(root.re), kDesignBilinearFactor), t * double(root.im)};
  DivideComplex(out, numerator, d);
}

}  // namespace

uint32_t EngineComponentTable() { return kEngineComponentTable.address(); }

std::span<GuestGlobalBase* const> BandDesignGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineComponentTable};
  return globals;
}

uint32_t DesignBandFilter(FilterDesignRecord& record, double sampleRate, double lowEdge, double highEdge) {
  ZpkSet analog{};
  analog.table = kEngineComponentTable.address();
  analog.gain = kDesignUnit;
  const double t = kDesignUnit / sampleRate;
  const double u = kDesignPrewarpAngle * t;
  // The bilinear transform bends the frequency axis by a tangent, so the edges are bent the
  // opposite way first to land where they were asked for. For small angles tan(x) is close to x,
  // so an edge far below the sample rate hardly moves.
  const double wL = std::tan(u * lowEdge) / u;
  const double wH = std::tan(u * highEdge) / u;
  // The analog gain is the bandwidth, so equal edges would design a filter of zero gain; they are
  // answered here instead.
  if (lowEdge == highEdge) {
    record.transferGain = kDesignUnit;
    record.numerator[0] = kDesignUnit;
    record.denominatorCount = 3;
    record.numeratorCount = 3;
    return 1;
  }
  DesignAnalogBandPass(wL, wH, analog.gain, analog.poles, analog.poleCount, analog.zeros, analog.zeroCount);
  ZpkSet& digital = record.digital;
  // Two poles and one zero are well inside the transform's limits, so it cannot refuse and its
  // answer is not needed.
  BilinearTransformZpk(analog.poles, analog.poleCount, analog.zeros, analog.zeroCount, analog.gain, sampleRate,
                       digital.gain, digital.poles, digital.poleCount, digital.zeros, digital.zeroCount);
  record.transferGain = double(digital.gain);
  // The transform pads the single zero to match the two poles, so both counts come out as 3: a
  // polynomial has one coefficient more than it has roots.
  record.denominatorCount = digital.poleCount + 1u;
  record.numeratorCount = digital.zeroCount + 1u;
  return ZpkToCoefficients(digital.poles, digital.poleCount, digital.zeros, digital.zeroCount, record.denominator,
                           record.numerator);
}

uint32_t DesignAnalogBandPass(double lowEdge, double highEdge, be_f64& gain, ComplexDouble* poles,
                              be_u32& poleCount, ComplexDouble* zeros, be_u32& zeroCount) {
  const double a = kDesignAnalogScale * lowEdge;
  const double b = kDesignAnalogScale * highEdge;
  const double bandwidth = b - a;
  gain = bandwidth;
  poleCount = 2;
  const double w0 = std::sqrt(a * b);
  // The discriminant of the prototype's quadratic denominator, with w0 the geometric mean of the
  // edges. Its sign picks the pole form: a band wide for its centre gives two real poles, a narrow
  // one a conjugate pair.
  const double disc = std::fma(bandwidth, bandwidth, -(kDesignDiscFactor * w0 * w0));
  if (disc > kDesignZero) {
    const double s = std::sqrt(disc);
    poles[0] = ComplexDouble{kDesignRootScale * (s - bandwidth), kDesignZero};
    poles[1] = ComplexDouble{kDesignRootScale * (-bandwidth - s), kDesignZero};
  } else {
    // The root is rounded to single precision here but not in the real-pole branch; dropping the
    // cast would change the low bits of the poles.
    const double s = static_cast<float>(std::sqrt(-disc));
    poles[0] = ComplexDouble{kDesignComplexScale * bandwidth, kDesignRootScale * s};
    poles[1] = ComplexDouble{kDesignComplexScale * bandwidth, -(kDesignRootScale * s)};
  }
  // A zero at s = 0 maps to z = 1, which is what makes the filter block a constant input.
  zeros[0] = ComplexDouble{kDesignZero, kDesignZero};
  zeroCount = 1;
  return 2;
}

uint32_t BilinearTransformZpk(const ComplexDouble* poles, uint32_t poleCount, const ComplexDouble* zeros,
                              uint32_t zeroCount, double gain, double sampleRate, be_f64& outGain,
                              ComplexDouble* outPoles, be_u32& outPoleCount, ComplexDouble* outZeros,
                              be_u32& outZeroCount) {
  // The sets hold 8 roots each: a count above that would write past them.
  if (poleCount > kZpkRootCapacity || zeroCount > kZpkRootCapacity) return 0;
  if (poleCount + zeroCount > kBilinearRootLimit) return 0;
  const double t = kDesignUnit / sampleRate;
  const ComplexDouble period{t, kDesignZero};
  ComplexDouble g{gain, kDesignZero};
  ComplexDouble factor{};
  for (uint32_t i = 0; i < poleCount; ++i) {
    // One denominator serves both the gain and the image. Each pole multiplies the gain by T / (B
    // - T * pole) and each zero by the inverse form, (B - T * zero) / T, which keeps the
    // response's scale through the mapping.
    const ComplexDouble d = BilinearDenominator(poles[i], t);
    DivideComplex(factor, period, d);
    MultiplyComplex(g, g, factor);
    BilinearImage(outPoles[i], poles[i], d, t);
  }
  for (uint32_t i = 0; i < zeroCount; ++i) {
    const ComplexDouble d = BilinearDenominator(zeros[i], t);
    DivideComplex(factor, d, period);
    MultiplyComplex(g, g, factor);
    BilinearImage(outZeros[i], zeros[i], d, t);
  }
  // Factors of a conjugate pair multiply to a real number, so the imaginary part dropped here is
  // only rounding residue for such sets.
  outGain = double(g.re);
  outPoleCount = poleCount;
  outZeroCount = zeroCount;
  const ComplexDouble fill{kDesignFillRoot, kDesignZero};
  // The shorter set is filled up to the length of the longer: two poles and one zero put the fill
  // root in outZeros[1] and raise the zero count to 2.
  for (uint32_t i = zeroCount; i < poleCount; ++i) outZeros[i] = fill;
  for (uint32_t i = poleCount; i < zeroCount; ++i) outPoles[i] = fill;
  if (poleCount > zeroCount) outZeroCount = poleCount;
  if (zeroCount > poleCount) outPoleCount = zeroCount;
  return 1;
}

uint32_t ZpkToCoefficients(const ComplexDouble* roots1, uint32_t count1, const ComplexDouble* roots2,
                           uint32_t count2, be_f64* out1, be_f64* out2) {
  if (count1 > kDesignCoefficientCapacity) return 0;
  for (uint32_t k = 0; k <= count1; ++k) out1[k] = 0.0;
  if (count2 <= kDesignCoefficientCapacity) {
    for (uint32_t k = 0; k <= count2; ++k) out2[k] = 0.0;
  }
  out1[0] = kDesignUnit;
  ComplexDouble scratch[kDesignCoefficientCapacity + 1];
  ExpandRootsToPolynomial(roots1, count1, scratch);
  for (uint32_t k = 0; k <= count1; ++k) out1[k] = double(scratch[k].re);
  if (count2 > kDesignCoefficientCapacity) return 0;
  ExpandRootsToPolynomial(roots2, count2, scratch);
  for (uint32_t k = 0; k <= count2; ++k) out2[k] = double(scratch[k].re);
  return 1;
}

void ExpandRootsToPolynomial(const ComplexDouble* roots, uint32_t n, ComplexDouble* coefficients) {
  for (uint32_t k = 0; k <= n; ++k) coefficients[k] = ComplexDouble{};
  coefficients[0] = ComplexDouble{kDesignUnit, kDesignZero};
  ComplexDouble r{}, product{};
  for (uint32_t k = 1; k <= n; ++k) {
    // The scale turns the root into the constant term of its factor (x - root).
    ScaleComplex(r, roots[k - 1], kDesignFillRoot);
    // Runs downwards because coefficients[j] must still hold its value from before this root.
    // Roots 2 and 3 go from 1 to 1, -2 and then 1, -5, 6; running upwards would make the last one
    // 15.
    for (uint32_t j = k; j-- > 0;) {
      MultiplyComplex(product, coefficients[j], r);
      AddComplex(coefficients[j + 1], coefficients[j + 1], product);
    }
  }
}

}  // namespace korvend::soundengine
