/*
 * Evaluates piecewise-linear curves and measures the x range of a curve set. Curves, sets and
 * outputs arrive as guest addresses, and small helpers turn these into records. A lookup by id
 * finds the curve and passes it to EvaluateCurve, which settles empty curves and both ends itself,
 * so that Interpolate sees only an x strictly inside the points. Where there is no curve or no
 * point, CurveNeutralValue supplies the answer.
 */
#include "soundengine/params/curves.h"

#include "soundengine/core/allocator.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/params_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

const ParameterCurve& Curve(uint32_t curve) { return *GuestRecord<ParameterCurve>(curve); }
const ParameterCurveSet& Set(uint32_t set) { return *GuestRecord<ParameterCurveSet>(set); }
const be_u32* Curves(const ParameterCurveSet& s) { return GuestRecord<be_u32>(s.curves); }

// The segment between p[k - 1] and p[k] that holds x, for p[0].x < x < p[n - 1].x.
float Interpolate(const CurvePoint* p, uint32_t n, float x) {
  // The scan stops at the first point not below x, so p[k - 1].x < x <= p[k].x and the divisor is
  // positive even where two points share an x. With points (0, 0), (10, 1), (20, 0) and x = 15, k
  // is 2, t is 0.5 and the result is 0.5 * (0 - 1) + 1 = 0.5.
  uint32_t k = 1;
  while (k < n - 1u && !(x <= float{p[k].x})) ++k;
  const float x0 = p[k - 1].x;
  const float y0 = p[k - 1].y;
  const float t = (x - x0) / (float{p[k].x} - x0);
  return std::fmaf(t, float{p[k].y} - y0, y0);
}

}  // namespace

float CurveNeutralValue(uint32_t id) {
  return id == kMultiplicativeCurveId ? float{*kParamMultiplicativeNeutral} : float{*kParamAdditiveNeutral};
}

float EvaluateCurve(uint32_t curve, float x) {
  const ParameterCurve& c = Curve(curve);
  const uint32_t n = c.count;
  // Has to come before the points are read: with n = 0 the index n - 1 would wrap around.
  if (n == 0u) return CurveNeutralValue(c.id);
  const CurvePoint* p = GuestRecord<CurvePoint>(c.points);
  if (!(x > float{p[0].x})) return p[0].y;  // at or below the first point, or NaN
  if (x >= float{p[n - 1].x}) return p[n - 1].y;
  return Interpolate(p, n, x);
}

float EvaluateCurveSetById(uint32_t set, uint32_t, uint32_t id, float x) {
  const ParameterCurveSet& s = Set(set);
  const be_u32* curves = Curves(s);
  for (uint32_t i = 0; i < s.count; ++i) {
    if (Curve(curves[i]).id == id) return EvaluateCurve(curves[i], x);
  }
  return CurveNeutralValue(id);
}

void GetCurveSetRange(uint32_t set, uint32_t end, uint32_t start) {
  const ParameterCurveSet& s = Set(set);
  const be_u32* curves = Curves(s);
  be_f32& largestEnd = *GuestRecord<be_f32>(end);
  be_f32& smallestStart = *GuestRecord<be_f32>(start);
  bool seen = false;
  for (uint32_t i = 0; i < s.count; ++i) {
    const ParameterCurve& c = Curve(curves[i]);
    if (c.count == 0u) continue;  // a curve without points spans nothing
    const CurvePoint* p = GuestRecord<CurvePoint>(c.points);
    const float first = p[0].x;
    const float last = p[uint32_t{c.count} - 1u].x;
    // The outputs double as running extremes, so the first curve with points overwrites whatever
    // the caller left in them. Curves spanning [2, 5] and [0, 4] end with start 0 and end 5.
    if (!seen) {
      smallestStart = first;
      largestEnd = last;
      seen = true;
      continue;
    }
    if (float{largestEnd} < last) largestEnd = last;
    if (float{smallestStart} > first) smallestStart = first;
  }
  if (seen) return;
  smallestStart = *kParamAdditiveNeutral;
  largestEnd = *kParamAdditiveNeutral;
}

// The curve record itself stays. With the pointer cleared a second call frees nothing, and with
// the count at 0 EvaluateCurve answers the neutral value without touching the points.
void ReleaseCurvePoints(uint32_t curve) {
  ParameterCurve& c = *GuestRecord<ParameterCurve>(curve);
  if (c.points != 0u) {
    FreeThroughAllocator(c.allocator, c.points);
    c.points = 0u;
  }
  c.count = 0u;
}

std::span<const GuestFunctionDef> ParameterCurveGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(EvaluateCurve),    GUEST_FUNCTION(EvaluateCurveSetById),
      GUEST_FUNCTION(GetCurveSetRange), GUEST_FUNCTION(ReleaseCurvePoints),
  };
  return functions;
}

}  // namespace korvend::soundengine
