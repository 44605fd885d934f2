#pragma once
// Parameter curves: piecewise-linear maps from a controlling variable's
// value to a parameter value, each tagged with the id of the parameter it
// drives, and the lookups over a curve set's curves (the set itself is
// curve_sets.h's).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Curve id 0 drives the one multiplicative parameter; every other id is
// additive.
inline constexpr uint32_t kMultiplicativeCurveId = 0;

struct CurvePoint {
  be_f32 x;
  be_f32 y;
};
KORVEND_RECORD_SIZE(CurvePoint, 8);

// Points in table row order, ascending x.
struct ParameterCurve {
  be_u32 allocator;  // owns the point array
  be_u32 id;         // the parameter the curve drives
  be_u32 count;
  be_u32 points;     // count CurvePoints, 0 when count is 0
};
KORVEND_RECORD_SIZE(ParameterCurve, 16);
KORVEND_FIELD_AT(ParameterCurve, id, 4);
KORVEND_FIELD_AT(ParameterCurve, count, 8);
KORVEND_FIELD_AT(ParameterCurve, points, 12);

// The neutral value of the id: K1 for the multiplicative id, K0 otherwise.
float CurveNeutralValue(uint32_t id);
// Clamped at both ends (NaN gives the first y), linear between the two
// points around x. A curve without points answers its id's neutral value.
float EvaluateCurve(uint32_t curve, float x);
// Slot 2 of the curve set: the first curve of the id evaluated at x, else
// the id's neutral value. The second argument is ignored.
float EvaluateCurveSetById(uint32_t set, uint32_t unused, uint32_t id, float x);
// The largest last x into *end and the smallest first x into *start
// (guest floats); K0 into both when no curve has points.
void GetCurveSetRange(uint32_t set, uint32_t end, uint32_t start);
// Frees the point array (if any) through the curve's allocator; the count
// and the pointer become 0.
void ReleaseCurvePoints(uint32_t curve);

std::span<const GuestFunctionDef> ParameterCurveGuestFunctions();

}  // namespace korvend::soundengine
