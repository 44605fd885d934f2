#pragma once
// A filter's coefficient record and its evaluation from a rate and two band
// edges: the edges are clamped into 1 Hz .. just below half the rate, the
// band design runs in double precision on a design record of its own, and
// the gain and both coefficient sets are stored narrowed to floats.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/band_design.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kFilterCoefficientCapacity = 8;
inline constexpr uint32_t kFilterHistoryLength = 8;

// The coefficient record (a second-order section): the feedback set a and
// its output history, then the feed-forward set b and its input history;
// history entry n is the sample n steps back (entries 1 and 2 are used).
struct FilterCoefficients {
  be_u32 table;      // the owner's (the plain-object table in a comb)
  be_u32 coeffState;  // 0 once new coefficients are stored
  be_f32 gain;
  be_u32 countA;
  be_f32 coeffA[kFilterCoefficientCapacity];
  be_f32 outputHistory[kFilterHistoryLength];
  be_u32 countB;
  be_f32 coeffB[kFilterCoefficientCapacity];
  be_f32 inputHistory[kFilterHistoryLength];
};
KORVEND_RECORD_SIZE(FilterCoefficients, 148);
KORVEND_FIELD_AT(FilterCoefficients, countB, 80);
KORVEND_FIELD_AT(FilterCoefficients, inputHistory, 116);

// The design object: the owner's words, the band design record's fields.
using FilterDesign = FilterDesignRecord;

FilterDesign& ConstructFilterDesign(FilterDesign& design);
// The plain-object class's deleting destructor (its only slot).
uint32_t DeletePlainObject(uint32_t object, uint32_t flags);
uint32_t PlainObjectTable();

// 1 when the coefficients were stored; 0 when the design gave more than 8
// in a set (the new gain and counts are stored, the coefficients and
// coeffState stay).
uint32_t EvaluateVectorParameter(FilterCoefficients& record, float rate, float lowEdge, float highEdge);
// Stores a design's results as EvaluateVectorParameter does.
uint32_t StoreFilterDesign(FilterCoefficients& record, const FilterDesign& design);
// Copies the gain and both coefficient sets; the target keeps its state.
void CopyFilterCoefficients(FilterCoefficients& target, const FilterCoefficients& source);

std::span<const GuestFunctionDef> FilterCoefficientGuestFunctions();
std::span<GuestGlobalBase* const> FilterCoefficientGuestGlobals();

}  // namespace korvend::soundengine
