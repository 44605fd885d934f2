/*
 * Answers questions about a player record for other code, mostly by copying fields into
 * caller-supplied guest floats. Most functions read the current record, and the two that take a
 * player number select theirs by it. The copies go through one helper that skips a null output, so
 * a caller can leave out values it does not want. A few functions compute something from the
 * fields, and two near the end write to the record.
 */
#include "game/player/player_vector_queries.h"

#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

void CopyFloats(FloatOut out, const be_f32* from, int count) {
  // Skipping the copy does not stop the caller's work: the functions that also return a value
  // still return it.
  if (!out) return;
  for (int i = 0; i < count; ++i) out[i] = from[i];
}

void CopyFloat(FloatOut out, const be_f32& from) { CopyFloats(out, &from, 1); }

const be_f32& Param(const PlayerRecord& record, StageParam k) { return record.motion_params.words[k]; }

float Magnitude(float x) { return x < *math::kZero ? -x : x; }

}  // namespace

void PlayerGetPosition(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->position, 3); }

void PlayerGetPositionOf(int32_t player, FloatOut out) { CopyFloats(out, SelectPlayerRecord(player)->position, 3); }

// The contact centre is the record's position itself, with no offset added.
void PlayerGetContactCentre(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->position, 3); }

void PlayerGetVectorA(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->course_anchor, 3); }

void PlayerGetVectorB(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->rotation, 3); }

void PlayerGetVectorBOf(int32_t player, FloatOut out) { CopyFloats(out, SelectPlayerRecord(player)->rotation, 3); }

void PlayerGetVectorC(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->aim_angles, 3); }

float PlayerGetVectorD(FloatOut out) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloats(out, record.vector_d, 3);
  // The fourth value is the stored field; it is not computed from the three components.
  return record.scalar_d2;
}

float PlayerGetVectorE(FloatOut out) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloats(out, record.body_offset, 3);
  return record.body_offset_length;
}

float PlayerGetVectorF(FloatOut out) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloats(out, record.vector_f, 3);
  // The length is taken from the record and not from the output, so it is right with a null output
  // too. Components 3, 4 and 0 return 5.
  const float x = record.vector_f[0], y = record.vector_f[1], z = record.vector_f[2];
  return std::sqrt(x * x + y * y + z * z);
}

void PlayerGetVectorG(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->display_position, 3); }

void PlayerGetScaledBodyOffset(FloatOut out) {
  if (!out) return;
  const PlayerRecord& record = *CurrentPlayerRecord();
  // Expresses the offset as shares of the stage's speeds. With side speed 10 and climb ratio 0.5,
  // an offset of (5, 2.5, -8) gives 0.5, 0.5 and -0.2. The magnitude makes the sign of the side
  // speed irrelevant, and both parameters act as divisors, so they have to be nonzero.
  const float a = Magnitude(Param(record, kSideSpeed));
  const float c = Param(record, kClimbRatio);
  const float inverse = *math::kOne / a;
  const float climb = a * c;
  out[0] = record.body_offset[0] * inverse;
  out[1] = record.body_offset[1] / climb;
  // The resting forward component is minus the side speed, so adding the magnitude measures the
  // departure from it.
  const float z = record.body_offset[2] + a;
  out[2] = -(z * inverse);
}

void PlayerCopyMatrix(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->model_matrix, 16); }

void PlayerGetAimPoint(FloatOut out) { CopyFloats(out, CurrentPlayerRecord()->aim_point, 3); }

uint32_t PlayerGetReticlePoint(FloatOut out) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloats(out, record.reticle_offset, 2);
  // The point is copied in every state; the result tells the caller whether the record is in state
  // 2.
  return record.state == 2 ? 1u : 0u;
}

float PlayerGetReticleFade() { return CurrentPlayerRecord()->reticle_fade; }

float PlayerGetScalarA() { return CurrentPlayerRecord()->scalar_a; }

float PlayerGetScalarB() { return CurrentPlayerRecord()->speed_factor; }

float PlayerGetScalarC() { return CurrentPlayerRecord()->scalar_c; }

float PlayerGetScalarD() { return CurrentPlayerRecord()->axis_a; }

float PlayerGetSpecialSpeedFactor() {
  const PlayerRecord& record = *CurrentPlayerRecord();
  // Outside special mode the factor is one, so multiplying by it changes nothing and callers need
  // no test of their own.
  return (record.flags & kPlayerStatus) != 0 ? float{Param(record, kSpecialSpeedFactor)} : float{*math::kOne};
}

void PlayerGetTripleA(FloatOut a, FloatOut b, FloatOut c) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloat(a, record.spin_values[1]);
  CopyFloat(b, record.spin_values[2]);
  CopyFloat(c, record.spin_values[1]);
}

int32_t PlayerGetTripleB(FloatOut a, FloatOut b, FloatOut c) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloat(a, record.roll_angle);
  CopyFloat(b, record.roll_amount);
  CopyFloat(c, record.roll_sign);
  return record.mode_b;
}

void PlayerGetTripleC(FloatOut a, FloatOut b, FloatOut c) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloat(a, Param(record, kCruiseSpeed));
  CopyFloat(b, Param(record, kSideSpeed));
  CopyFloat(c, Param(record, kMaxSpeed));
}

uint32_t PlayerGetHeightLimits(FloatOut floor, FloatOut ceiling, FloatOut margin) {
  PlayerRecord* record = CurrentPlayerRecord();
  CopyFloat(ceiling, Param(*record, kCeiling));
  // The floor is held in the kRiseCeiling word, the same one the stage blend uses as its lower
  // limit.
  CopyFloat(floor, Param(*record, kRiseCeiling));
  CopyFloat(margin, Param(*record, kHeightMargin));
  // Returns the record's guest address, not a status.
  return GuestPtrTo(record).address();
}

void PlayerGetPairA(FloatOut a, FloatOut b) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloat(a, Param(record, kBodyRadius));
  // Reads the separate contact word and not the half height; the two can differ once the sprite
  // bounds have set the body size.
  CopyFloat(b, Param(record, kContactSecond));
}

void PlayerGetPairC(FloatOut a, FloatOut b) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  CopyFloat(a, Param(record, kCruiseSpeed));
  CopyFloat(b, Param(record, kMaxSpeed));
}

void PlayerAddTally(float amount) {
  PlayerRecord& record = *CurrentPlayerRecord();
  // The tally has no limit here, unlike the fill level below.
  record.tally = record.tally + amount;
}

void PlayerSetFillLevel(float value) {
  PlayerRecord& record = *CurrentPlayerRecord();
  // Values are held to 0..1, so 1.3 is stored as 1 and -0.2 as 0.
  if (value > *math::kOne) value = *math::kOne;
  if (value < *math::kZero) value = *math::kZero;
  record.fill_level = value;
}

uint32_t PlayerOverlapsSegment(GuestPtr<math::Capsule> segment) {
  const PlayerRecord& record = *CurrentPlayerRecord();
  // The overlap test takes guest addresses, so the sphere is built on the guest stack. It sits at
  // the record's position with the body radius, and a nonzero answer is reduced to 1.
  GuestStackScratch scratch(sizeof(math::Sphere));
  auto* sphere = scratch.as<math::Sphere>();
  for (int i = 0; i < 3; ++i) sphere->centre[i] = record.position[i];
  sphere->radius = Param(record, kBodyRadius);
  return math::SphereSegmentOverlap(GuestPtr<math::Sphere>(scratch.address()), segment) != 0 ? 1u : 0u;
}

}  // namespace korvend::player
