#pragma once
// Animation curves stored in loaded game data: keys sorted by time, each
// with a value and two tangents (slopes per time unit), sampled with cubic
// Hermite segments and clamped to the first and last key outside them.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

struct CurveKey {
  be_f32 time;
  be_f32 value;
  be_f32 tangent_in;   // used when the key ends a segment
  be_f32 tangent_out;  // used when the key starts a segment
};
KORVEND_RECORD_SIZE(CurveKey, 16);
KORVEND_FIELD_AT(CurveKey, time, 0);
KORVEND_FIELD_AT(CurveKey, value, 4);
KORVEND_FIELD_AT(CurveKey, tangent_in, 8);
KORVEND_FIELD_AT(CurveKey, tangent_out, 12);

struct KeyCurve {
  be_u32 header;  // low 16 bits: the key count, signed; 0 marks an empty curve
  GuestPtr<CurveKey> keys;
};
KORVEND_RECORD_SIZE(KeyCurve, 8);
KORVEND_FIELD_AT(KeyCurve, header, 0);
KORVEND_FIELD_AT(KeyCurve, keys, 4);

// The search's record: the keys in, the bracketing pair out.
struct CurveKeyQuery {
  be_i16 count;
  uint8_t pad_2[2];
  GuestPtr<CurveKey> keys;
  GuestPtr<CurveKey> first;
  GuestPtr<CurveKey> second;
};
KORVEND_RECORD_SIZE(CurveKeyQuery, 16);
KORVEND_FIELD_AT(CurveKeyQuery, count, 0);
KORVEND_FIELD_AT(CurveKeyQuery, keys, 4);
KORVEND_FIELD_AT(CurveKeyQuery, first, 8);
KORVEND_FIELD_AT(CurveKeyQuery, second, 12);

// The curve's value at t; kZero for a null curve, an empty header, or a
// header whose count is 0 or negative (no key is read then).
float EvaluateKeyCurve(GuestPtr<KeyCurve> curve, float t);
// Fills first and second with the keys around t (count >= 1): the same key
// twice before the first and after the last key; a key at exactly t is the
// first of the pair, or the second when it is the last key.
void FindCurveKeyPair(CurveKeyQuery& query, float t);
// The Hermite segment from a to b at t; a's value when a and b are one key.
float EvaluateHermiteSegment(GuestPtr<CurveKey> a, GuestPtr<CurveKey> b, float t);

}  // namespace korvend::tasks
