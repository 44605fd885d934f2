/*
 * Samples a keyed curve at time t. EvaluateKeyCurve rejects empty curves, lets FindCurveKeyPair
 * bracket t through a query record and blends the pair with EvaluateHermiteSegment. The search
 * reports clamping by naming one key twice.
 */
#include "game/tasks/key_curve.h"

#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::tasks {

float EvaluateKeyCurve(GuestPtr<KeyCurve> curve, float t) {
  if (!curve || curve->header == 0u) return math::kZero.value();
  const int16_t count = static_cast<int16_t>(uint32_t(curve->header) & 0xFFFFu);
  if (count <= 0) return math::kZero.value();
  CurveKeyQuery query{};
  query.count = count;
  query.keys = curve->keys;
  FindCurveKeyPair(query, t);
  return EvaluateHermiteSegment(query.first, query.second, t);
}

void FindCurveKeyPair(CurveKeyQuery& query, float t) {
  const CurveKey* keys = query.keys.get();
  int32_t lo = 0;
  int32_t hi = int16_t(query.count) - 1;
  if (hi > 1) {
    // Halves the range until lo and hi are neighbours: for times 0, 10, 20, 30, 40 and t 25, lo
    // becomes 2, then hi becomes 3.
    while (hi > lo + 1) {
      const int32_t mid = (lo + hi) / 2;
      if (float(keys[mid].time) <= t) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  int32_t first = hi;
  int32_t second = hi;
  // The search never compares t with the two end keys, so that happens here.
  if (t < float(keys[lo].time)) {
    first = second = lo;
  } else if (t <= float(keys[hi].time)) {
    first = lo;
  }
  query.first = GuestPtr<CurveKey>(query.keys.address() + uint32_t(first) * sizeof(CurveKey));
  query.second = GuestPtr<CurveKey>(query.keys.address() + uint32_t(second) * sizeof(CurveKey));
}

float EvaluateHermiteSegment(GuestPtr<CurveKey> a, GuestPtr<CurveKey> b, float t) {
  // One key twice would make d zero, so this return must precede the division.
  if (a.address() == b.address()) return a->value;
  const float s = static_cast<float>(double(t) - double(float(a->time)));
  const float d = float(b->time) - float(a->time);
  const float r = 1.0f / d;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float r2 = r * r;
  const float r3 = r2 * r;
  // Halfway through a segment of length 2 (s = 1), h00 and h01 are 0.5, h10 is 0.25 and h11 is
  // -0.25.
  const float h00 = 2.0f * s3 * r3 - 3.0f * s2 * r2 + 1.0f;
  const float h10 = s3 * r2 - 2.0f * s2 * r + s;
  const float h01 = 3.0f * s2 * r2 - 2.0f * s3 * r3;
  const float h11 = s3 * r2 - s2 * r;
  double sum = double(h00) * double(float(a->value));
  sum = std::fma(double(h10), double(float(a->tangent_out)), sum);
  sum = std::fma(double(h01), double(float(b->value)), sum);
  sum = std::fma(double(h11), double(float(b->tangent_in)), sum);
  return static_cast<float>(sum);
}

}  // namespace korvend::tasks
