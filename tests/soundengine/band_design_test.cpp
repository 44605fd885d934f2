// Complex arithmetic, the band filter design and the coefficient
// evaluation that clamps its edges and narrows the results.

#include "soundengine/dsp/band_design.h"
#include "soundengine/dsp/complex.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "tests/soundengine/engine_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::soundengine::test {
namespace {

using ComplexTest = EngineTest;
using BandDesignTest = EngineTest;

::testing::AssertionResult Is(const ComplexDouble& c, double re, double im) {
  // Compares with ==, so the expected numbers must come out exactly: a result one rounding step
  // off fails, -0 passes for 0, and a NaN matches nothing.
  if (double(c.re) == re && double(c.im) == im) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << double(c.re) << ", " << double(c.im) << ") is not (" << re << ", "
                                       << im << ")";
}

TEST_F(ComplexTest, TheFourRoutinesGiveTheirValuesAlsoIntoAnOperand) {
  // The product is (1x3 - 2x4, 1x4 + 2x3) = (-5, 10). Dividing it by b again gives (-15 + 40, 30 +
  // 20) / 25 = (1, 2), so the last division below undoes the multiplication.
  const ComplexDouble a{1.0, 2.0}, b{3.0, 4.0};
  ComplexDouble out{};
  AddComplex(out, a, b);
  EXPECT_TRUE(Is(out, 4.0, 6.0));
  MultiplyComplex(out, a, b);
  EXPECT_TRUE(Is(out, -5.0, 10.0));
  ScaleComplex(out, a, 0.5);
  EXPECT_TRUE(Is(out, 0.5, 1.0));
  DivideComplex(out, ComplexDouble{2.0, 0.0}, ComplexDouble{1.0, 0.0});
  EXPECT_TRUE(Is(out, 2.0, 0.0));
  DivideComplex(out, ComplexDouble{-5.0, 10.0}, b);
  EXPECT_TRUE(Is(out, 1.0, 2.0));
  // Results written over an operand.
  ComplexDouble x = a, y = b;
  // A routine that stored the real part before reading its operands again would go wrong here:
  // with x.re already -5, the imaginary part would be -5x4 + 2x3 = -14 instead of 10.
  MultiplyComplex(x, x, y);
  EXPECT_TRUE(Is(x, -5.0, 10.0));
  x = a;
  // The same hazard with the output over the second operand: a y.re overwritten too early would
  // give 1x4 + 2x(-5) = -6.
  MultiplyComplex(y, x, y);
  EXPECT_TRUE(Is(y, -5.0, 10.0));
  x = a;
  AddComplex(x, x, x);
  EXPECT_TRUE(Is(x, 2.0, 4.0));
  y = b;
  // All three arguments are one object, so numerator and denominator must both be read before the
  // first store.
  DivideComplex(y, y, y);
  EXPECT_TRUE(Is(y, 1.0, 0.0));
  x = a;
  ScaleComplex(x, x, 2.0);
  EXPECT_TRUE(Is(x, 2.0, 4.0));
}

TEST_F(ComplexTest, DivisionByZeroFollowsIeee) {
  ComplexDouble out{};
  DivideComplex(out, ComplexDouble{1.0, 1.0}, ComplexDouble{0.0, 0.0});
  // Whether a nonzero value over zero ends as infinity or NaN depends on how the formula combines
  // its terms, so either is accepted. Only 0 / 0 below is pinned to NaN.
  EXPECT_TRUE(std::isnan(double(out.re)) || std::isinf(double(out.re)));
  DivideComplex(out, ComplexDouble{0.0, 0.0}, ComplexDouble{0.0, 0.0});
  EXPECT_TRUE(std::isnan(double(out.re)));
  EXPECT_TRUE(std::isnan(double(out.im)));
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(BandDesignTest, EqualEdgesGiveAPassThroughRecordAndChangeNothingElse) {
  FilterDesignRecord record;
  // The fill makes a stray write visible: whatever the design does not store must still hold 0x5A
  // bytes when the records are compared.
  std::memset(static_cast<void*>(&record), 0x5A, sizeof record);
  FilterDesignRecord before = record;
  EXPECT_EQ(DesignBandFilter(record, 48000.0, 1000.0, 1000.0), 1u);
  EXPECT_EQ(double(record.transferGain), 1.0);
  EXPECT_EQ(double(record.numerator[0]), 1.0);
  EXPECT_EQ(record.denominatorCount, 3u);
  EXPECT_EQ(record.numeratorCount, 3u);
  // Just these four fields are patched in the copy. The denominator and numerator[1] and [2] must
  // therefore keep their fill although both counts say 3, so a caller that reads three
  // coefficients needs the rest of the record initialised beforehand.
  before.transferGain = 1.0;
  before.numerator[0] = 1.0;
  before.denominatorCount = 3;
  before.numeratorCount = 3;
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(BandDesignTest, AZeroDiscriminantTakesTheComplexBranch) {
  be_f64 gain;
  ComplexDouble poles[2], zeros[1];
  be_u32 poleCount, zeroCount;
  // With both edges at 0 the bandwidth and the centre frequency are 0, so the quadratic for the
  // two poles has a discriminant of exactly 0.
  EXPECT_EQ(DesignAnalogBandPass(0.0, 0.0, gain, poles, poleCount, zeros, zeroCount), 2u);
  // The real branch would give pole 0 a real part of +0: the complex
  // branch's is P x 0 = -0 for both.
  EXPECT_TRUE(std::signbit(double(poles[0].re)));
  EXPECT_TRUE(std::signbit(double(poles[1].re)));
  // -0 and +0 compare equal, so these checks cannot tell the branches apart; the sign bits above
  // do that.
  EXPECT_EQ(double(poles[0].im), 0.0);
  EXPECT_EQ(double(poles[1].im), 0.0);
  EXPECT_EQ(poleCount, 2u);
  EXPECT_EQ(zeroCount, 1u);
  EXPECT_TRUE(Is(zeros[0], 0.0, 0.0));
}

TEST_F(BandDesignTest, DistinctEdgesMatchTheFirstOrderButterworthBandPass) {
  // scipy.signal.butter(1, [low, high], btype='bandpass', fs=rate): b[0] and a.
  struct Case {
    // The gain is b[0]; a1 and a2 follow a leading denominator coefficient of 1. The values hang
    // together as gain = (1 - a2) / 2: for 100 to 2000 Hz, (1 - 0.777778) / 2 = 0.111111.
    double rate, low, high, gain, a1, a2;
  };
  // The edges range from narrow (500 to 600) to nearly the whole band. 1 and 23999 lie
  // symmetrically about 12000, a quarter of the rate, where a1 vanishes; the tolerance is
  // absolute, so its tiny expected value is simply tested as zero.
  const Case cases[] = {
      {48000, 100, 2000, 0.11111088213277936, -1.7747171361387215, 0.7777782357344413},
      {48000, 20, 20000, 0.7878031284891461, -0.4202673658251821, -0.575606256978292},
      {32000, 500, 600, 0.009722340545023234, -1.969112491673501, 0.9805553189099534},
      {48000, 1, 23999, 0.9998691174373641, 9.512390874988341e-13, -0.9997382348747286},
  };
  for (const Case& c : cases) {
    FilterDesignRecord record{};
    ASSERT_EQ(DesignBandFilter(record, c.rate, c.low, c.high), 1u) << c.low;
    EXPECT_NEAR(double(record.transferGain), c.gain, 1e-9) << c.low << ".." << c.high;
    ASSERT_EQ(record.denominatorCount, 3u);
    ASSERT_EQ(record.numeratorCount, 3u);
    EXPECT_EQ(double(record.denominator[0]), 1.0);
    EXPECT_NEAR(double(record.denominator[1]), c.a1, 1e-9) << c.low << ".." << c.high;
    EXPECT_NEAR(double(record.denominator[2]), c.a2, 1e-9) << c.low << ".." << c.high;
    EXPECT_EQ(double(record.numerator[0]), 1.0);
    EXPECT_EQ(double(record.numerator[1]), 0.0);
    // The zeros sit at z = 1 and z = -1, and (z - 1)(z + 1) = z^2 - 1. The numerator stays
    // unscaled because the gain is kept apart in transferGain.
    EXPECT_EQ(double(record.numerator[2]), -1.0);
  }
}

TEST_F(BandDesignTest, TooManyRootsAreRefusedWithNothingWritten) {
  ComplexDouble roots[16];
  for (uint32_t i = 0; i < 16; ++i) roots[i] = ComplexDouble{-0.1 * (i + 1), 0.0};
  struct Case {
    uint32_t poles, zeros;
  };
  // Nine is one more than the output arrays hold. The cases put it on both lists' side in turn,
  // also with the other list empty, so neither count may hide behind the other.
  for (const Case c : {Case{9, 8}, Case{9, 0}, Case{0, 9}}) {
    be_f64 gain = 5.0;
    ComplexDouble outPoles[8], outZeros[8];
    std::memset(static_cast<void*>(outPoles), 0x77, sizeof outPoles);
    std::memset(static_cast<void*>(outZeros), 0x77, sizeof outZeros);
    // Gain, counts and arrays all start with marker values, since a refusal has to leave every
    // output as the caller had it.
    be_u32 poleCount = 7, zeroCount = 7;
    EXPECT_EQ(BilinearTransformZpk(roots, c.poles, roots, c.zeros, 1.0, 48000.0, gain, outPoles, poleCount, outZeros,
                                   zeroCount),
              0u)
        << c.poles << "/" << c.zeros;
    EXPECT_EQ(double(gain), 5.0);
    EXPECT_EQ(poleCount, 7u);
    EXPECT_EQ(zeroCount, 7u);
    for (const ComplexDouble& root : outPoles) EXPECT_EQ(*reinterpret_cast<const uint8_t*>(&root), 0x77);
    for (const ComplexDouble& root : outZeros) EXPECT_EQ(*reinterpret_cast<const uint8_t*>(&root), 0x77);
  }
  // Eight roots are the most accepted, and a polynomial with eight roots has nine coefficients.
  be_f64 out1[9], out2[9];
  EXPECT_EQ(ZpkToCoefficients(roots, 9, roots, 1, out1, out2), 0u);
  EXPECT_EQ(ZpkToCoefficients(roots, 1, roots, 9, out1, out2), 0u);
  // In the second call the first list is the single root -0.1, which expands to x + 0.1. Unlike
  // the bilinear transform, this routine can thus return 0 with one output already written.
  EXPECT_EQ(double(out1[1]), 0.1);  // the first set is filled
}

TEST_F(BandDesignTest, ExpansionMultipliesTheRootFactors) {
  const ComplexDouble roots[] = {{1.0, 0.0}, {2.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}};
  ComplexDouble c[5];
  // Four roots fill five coefficients, highest power first. The pair i and -i must cancel so that
  // each imaginary part is exactly 0.
  ExpandRootsToPolynomial(roots, 4, c);
  // (x - 1)(x - 2)(x^2 + 1) = x^4 - 3x^3 + 3x^2 - 3x + 2
  const double expected[] = {1, -3, 3, -3, 2};
  for (uint32_t k = 0; k < 5; ++k) EXPECT_TRUE(Is(c[k], expected[k], 0.0)) << k;
}

class FilterCoefficientTest : public EngineTest {
 protected:
  // The record a design with exactly these edges stores.
  static FilterCoefficients Direct(float rate, float low, float high) {
    // This route hands the edges to the design unclamped, while Evaluated goes through the clamp.
    // Comparing the two shows which edges the clamp chose without repeating any coefficients.
    FilterDesign design;
    ConstructFilterDesign(design);
    DesignBandFilter(design, rate, low, high);
    FilterCoefficients record{};
    StoreFilterDesign(record, design);
    return record;
  }
  static FilterCoefficients Evaluated(float rate, float low, float high) {
    FilterCoefficients record{};
    EXPECT_EQ(EvaluateVectorParameter(record, rate, low, high), 1u);
    return record;
  }
  static bool Same(const FilterCoefficients& a, const FilterCoefficients& b) {
    // A byte comparison works because both records start zeroed, so fields that neither route
    // stores are equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

TEST_F(FilterCoefficientTest, EdgesAreClampedToOneHertzAndBelowHalfTheRate) {
  EXPECT_TRUE(Same(Evaluated(48000, 0.25f, 2000), Direct(48000, 1, 2000)));
  EXPECT_TRUE(Same(Evaluated(48000, -30, 2000), Direct(48000, 1, 2000)));
  EXPECT_TRUE(Same(Evaluated(48000, 1, 2000), Direct(48000, 1, 2000)));
  EXPECT_TRUE(Same(Evaluated(48000, 1.5f, 2000), Direct(48000, 1.5f, 2000)));
  // The high limit is 48000 / 2 = 24000, and an edge above it becomes 24000 - 1 = 23999. An edge
  // of exactly 24000 is not above the limit and goes through as it is.
  EXPECT_TRUE(Same(Evaluated(48000, 100, 30000), Direct(48000, 100, 23999)));
  EXPECT_TRUE(Same(Evaluated(48000, 100, 24000), Direct(48000, 100, 24000)));
  // Shows that the designs for 24000 and 23999 differ at all; otherwise the line above would also
  // pass with a clamped edge.
  EXPECT_FALSE(Same(Direct(48000, 100, 24000), Direct(48000, 100, 23999)));
  const FilterCoefficients stored = Evaluated(48000, 100, 2000);
  EXPECT_EQ(stored.countA, 3u);
  EXPECT_EQ(stored.countB, 3u);
  EXPECT_NEAR(float(stored.gain), 0.11111088f, 1e-7f);
  EXPECT_EQ(float(stored.coeffB[2]), -1.0f);
}

TEST_F(FilterCoefficientTest, ADesignWithNineCoefficientsStoresOnlyGainAndCounts) {
  FilterDesign design;
  ConstructFilterDesign(design);
  DesignBandFilter(design, 48000, 100, 2000);
  // Takes a valid design and only raises its count to one past the eight coefficients a record
  // holds.
  design.numeratorCount = 9;
  FilterCoefficients record{};
  for (uint32_t k = 0; k < 8; ++k) record.coeffA[k] = record.coeffB[k] = 3.0f;
  record.coeffState = 0x55;
  EXPECT_EQ(StoreFilterDesign(record, design), 0u);
  EXPECT_EQ(record.countA, 3u);
  // Gain and counts are stored before the refusal, so the record now claims nine coefficients.
  // Only the return value of 0 tells a caller that the coefficients are not from this design.
  EXPECT_EQ(record.countB, 9u);
  EXPECT_NEAR(float(record.gain), 0.11111088f, 1e-7f);
  EXPECT_EQ(record.coeffState, 0x55u);
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(float(record.coeffA[k]) + float(record.coeffB[k]), 6.0f) << k;
}

TEST_F(FilterCoefficientTest, NanEdgesPropagateIntoTheCoefficients) {
  FilterCoefficients record{};
  EXPECT_EQ(EvaluateVectorParameter(record, 48000, 100, std::numeric_limits<float>::quiet_NaN()), 1u);
  // Every ordered comparison with NaN is false, so the clamp does not catch it. It reaches the
  // coefficients and the call still answers 1.
  EXPECT_TRUE(std::isnan(float(record.coeffA[1])));
  EXPECT_EQ(EvaluateVectorParameter(record, -48000, 100, 2000), 1u);  // a negative limit clamps the high edge
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(FilterCoefficientTest, CopyingKeepsTheTargetsState) {
  const FilterCoefficients source = Evaluated(48000, 100, 2000);
  FilterCoefficients target{};
  target.table = 0x1111;
  target.coeffState = 0x22;
  target.outputHistory[1] = 0.5f;
  target.inputHistory[2] = 0.25f;
  // Gain, counts and coefficients are taken over; table, state and both histories stay with the
  // target, so a filter with past samples can change its coefficients without losing them.
  CopyFilterCoefficients(target, source);
  EXPECT_EQ(target.table, 0x1111u);
  EXPECT_EQ(target.coeffState, 0x22u);
  EXPECT_EQ(float(target.outputHistory[1]), 0.5f);
  EXPECT_EQ(float(target.inputHistory[2]), 0.25f);
  EXPECT_EQ(float(target.gain), float(source.gain));
  EXPECT_EQ(target.countA, 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(float(target.coeffA[k]), float(source.coeffA[k]));
    EXPECT_EQ(float(target.coeffB[k]), float(source.coeffB[k]));
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
