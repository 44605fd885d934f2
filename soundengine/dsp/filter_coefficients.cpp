/*
 * Fills a filter record's gain and coefficients from a fresh design record, and copies them
 * between records. A refused design has already replaced the gain and counts, so callers need the
 * result of the evaluation. The sample histories are never written here, so a running filter
 * carries on from its past samples.
 */
#include "soundengine/dsp/filter_coefficients.h"

#include "game/memory/memory_api.h"
#include "generated/default/guest_class.h"
#include "soundengine/dsp/dsp_constants.h"

namespace korvend::soundengine {
namespace {

GuestClassTable<1> kPlainObjectTable{"kPlainObjectTable", {GuestSlot<&DeletePlainObject>()}};

}  // namespace

uint32_t PlainObjectTable() { return kPlainObjectTable.address(); }

FilterDesign& ConstructFilterDesign(FilterDesign& design) {
  // Clearing comes first, as it would wipe the table and starting values set below.
  design = FilterDesign{};
  design.table = kPlainObjectTable.address();
  // The design parameters and the working storage overlay the digital set.
  auto* words = reinterpret_cast<be_f64*>(&design.digital);
  words[0] = kDesignInitialA;
  words[1] = kDesignInitialB;
  design.transferGain = kDesignInitialB;
  return design;
}

uint32_t DeletePlainObject(uint32_t object, uint32_t flags) {
  *GuestRecord<be_u32>(object) = kPlainObjectTable.address();
  // Bit 0 alone decides the free: flags 1 frees the object, flags 2 leaves it allocated. The
  // address is returned in both cases.
  if ((flags & 1u) != 0u) core::OperatorDelete(object);
  return object;
}

uint32_t EvaluateVectorParameter(FilterCoefficients& record, float rate, float lowEdge, float highEdge) {
  FilterDesign design;
  ConstructFilterDesign(design);
  const float low = lowEdge < kUnitFloat ? kUnitFloat : lowEdge;
  const float limit = kEdgeLimitFactor * rate;
  // An edge above the limit lands 1 below it, while one exactly at the limit stays. The two edges
  // are not compared with each other here.
  const float high = highEdge > limit ? limit - kUnitFloat : highEdge;
  DesignBandFilter(design, rate, low, high);
  return StoreFilterDesign(record, design);
}

uint32_t StoreFilterDesign(FilterCoefficients& record, const FilterDesign& design) {
  record.gain = static_cast<float>(double(design.transferGain));
  const uint32_t countA = design.denominatorCount, countB = design.numeratorCount;
  record.countA = countA;
  record.countB = countB;
  // This must precede the loops, since a count of 9 would run past the record's eight entries.
  if (countA > kFilterCoefficientCapacity || countB > kFilterCoefficientCapacity) return 0;
  for (uint32_t k = 0; k < countA; ++k) record.coeffA[k] = static_cast<float>(double(design.denominator[k]));
  for (uint32_t k = 0; k < countB; ++k) record.coeffB[k] = static_cast<float>(double(design.numerator[k]));
  record.coeffState = 0;
  return 1;
}

void CopyFilterCoefficients(FilterCoefficients& target, const FilterCoefficients& source) {
  target.gain = float(source.gain);
  const uint32_t countA = source.countA, countB = source.countB;
  target.countA = countA;
  // A refused design can leave a count above eight, so the loop has its own bound: a count of 10
  // is copied as 10, with eight coefficients.
  for (uint32_t k = 0; k < countA && k < kFilterCoefficientCapacity; ++k) target.coeffA[k] = float(source.coeffA[k]);
  target.countB = countB;
  for (uint32_t k = 0; k < countB && k < kFilterCoefficientCapacity; ++k) target.coeffB[k] = float(source.coeffB[k]);
}

std::span<const GuestFunctionDef> FilterCoefficientGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(DeletePlainObject)};
  return functions;
}

std::span<GuestGlobalBase* const> FilterCoefficientGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kPlainObjectTable};
  return globals;
}

}  // namespace korvend::soundengine
