#pragma once
// The second-order band filter design: prewarp the two edges, build the
// analog band-pass prototype bandwidth * s / (s^2 + bandwidth * s + w0^2),
// map it to the z-plane with the bilinear transform and expand the digital
// poles and zeros into monic polynomials, leading coefficient first.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/complex.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kZpkRootCapacity = 8;
inline constexpr uint32_t kDesignCoefficientCapacity = 8;
// The transform's own limit on poles and zeros together.
inline constexpr uint32_t kBilinearRootLimit = 16;

struct ZpkSet {
  be_u32 table;  // the engine component table
  be_u32 pad;
  be_f64 gain;
  be_u32 zeroCount;
  be_u32 pad2;
  ComplexDouble zeros[kZpkRootCapacity];
  be_u32 poleCount;
  be_u32 pad3;
  ComplexDouble poles[kZpkRootCapacity];
};
KORVEND_RECORD_SIZE(ZpkSet, 288);
KORVEND_FIELD_AT(ZpkSet, zeros, 24);
KORVEND_FIELD_AT(ZpkSet, poleCount, 152);
KORVEND_FIELD_AT(ZpkSet, poles, 160);

// The design record (the FilterDesign of the coefficient evaluation): its
// first words belong to its owner.
struct FilterDesignRecord {
  be_u32 table;
  be_u32 pad;
  ZpkSet digital;
  be_f64 transferGain;
  be_u32 denominatorCount;  // poles + 1
  be_u32 pad2;
  be_f64 denominator[kDesignCoefficientCapacity];
  be_u32 numeratorCount;  // zeros + 1
  be_u32 pad3;
  be_f64 numerator[kDesignCoefficientCapacity];
};
KORVEND_RECORD_SIZE(FilterDesignRecord, 448);
KORVEND_FIELD_AT(FilterDesignRecord, digital, 0x08);
KORVEND_FIELD_AT(FilterDesignRecord, transferGain, 0x128);
KORVEND_FIELD_AT(FilterDesignRecord, denominatorCount, 0x130);
KORVEND_FIELD_AT(FilterDesignRecord, denominator, 0x138);
KORVEND_FIELD_AT(FilterDesignRecord, numeratorCount, 0x178);
KORVEND_FIELD_AT(FilterDesignRecord, numerator, 0x180);

// 1, or 0 when the expansion refuses the root counts. Equal edges make a
// pass-through record: gain U, counts 3 and 3, numerator[0] U, nothing else.
uint32_t DesignBandFilter(FilterDesignRecord& record, double sampleRate, double lowEdge, double highEdge);
// Two poles and the zero at the origin from the prewarped edges; answers 2.
uint32_t DesignAnalogBandPass(double lowEdge, double highEdge, be_f64& gain, ComplexDouble* poles,
                              be_u32& poleCount, ComplexDouble* zeros, be_u32& zeroCount);
// 1, or 0 writing nothing when there are more than 8 poles or zeros (or
// more than 16 together).
uint32_t BilinearTransformZpk(const ComplexDouble* poles, uint32_t poleCount, const ComplexDouble* zeros,
                              uint32_t zeroCount, double gain, double sampleRate, be_f64& outGain,
                              ComplexDouble* outPoles, be_u32& outPoleCount, ComplexDouble* outZeros,
                              be_u32& outZeroCount);
// 1, or 0 when a count exceeds 8 (the first set is written when only the
// second count is refused).
uint32_t ZpkToCoefficients(const ComplexDouble* roots1, uint32_t count1, const ComplexDouble* roots2,
                           uint32_t count2, be_f64* out1, be_f64* out2);
// The n + 1 coefficients of the product of (x - root), leading first.
void ExpandRootsToPolynomial(const ComplexDouble* roots, uint32_t n, ComplexDouble* coefficients);

uint32_t EngineComponentTable();

std::span<GuestGlobalBase* const> BandDesignGuestGlobals();

}  // namespace korvend::soundengine
