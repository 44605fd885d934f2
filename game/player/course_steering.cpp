/*
 * Turns points looked up on the course into a sideways and a vertical steering value for one
 * player record. ComputeCourseSteering finds the course at a query point, keeps the returned index
 * as the hint for the next call, and looks up a second point at another depth. Lateral and
 * Vertical then each work out a target and blend it with the held steering by a weight stored in
 * the record. Those weights, the held values and the course index carry over between calls, so the
 * result depends on earlier calls as well as on the present position.
 */
#include "game/player/course_steering.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_player_motion.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_motion.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kCourseSteering = 0x00002000;

struct Lookups {
  be_f32 query[3];
  be_f32 near[3];
  be_f32 ahead[3];
  be_f32 anchor[3];
  be_f32 recheck[3];
};

float Base() { return *math::kZero; }
float Unit() { return *math::kOne; }
float Sign(float v) { return v < Base() ? -1.0f : 1.0f; }
// The result stays within minus one and one. The negated test also sends a NaN, such as zero
// distance over zero speed, to one.
float Clamp(float v) {
  if (v < *kMinusOne) return *kMinusOne;
  if (!(v < Unit())) return Unit();
  return v;
}
float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }

// Shifts x and z to the player's position and leaves y absolute, which is why Vertical subtracts
// the anchor height itself.
void Relative(const PlayerRecord& r, be_f32* v) {
  v[0] = v[0] - r.position[0];
  v[2] = v[2] - r.position[2];
}

int32_t Lookup(be_f32* point, int32_t hint, be_f32* out) {
  // Clears the output first, so a lookup that writes nothing leaves zeros and no values from an
  // earlier use of the scratch memory.
  for (int i = 0; i < 3; ++i) out[i] = Base();
  return object_pool::ComputeTask11Vector(GuestPtrTo(point), hint, GuestPtrTo(out));
}

// |a / b| at most one when |b| > |a|, else one.
float Share(float a, float b) {
  // A zero b always ends here, so the division below never has a zero divisor. For a = 1 and b = 4
  // the share is 0.25; swapped, it is 1.
  if (!(std::fabs(b) > std::fabs(a))) return Unit();
  const float s = std::fabs(a / b);
  return s > Unit() ? Unit() : s;
}

float Lateral(PlayerRecord& r, Lookups& l, float bend) {
  // A zero weight marks the start of a blend, so the steering to blend from is captured now and
  // then kept while the weight stays above zero.
  if (r.steer_weight_x == Base()) r.held_steer_x = r.spin_values[1];
  const float speed = r.forward_speed;
  const float lx = l.near[0];
  float a = Clamp(lx / speed);
  Lookup(r.course_anchor, r.course_index, l.anchor);
  Relative(r, l.anchor);
  const float q = Clamp((lx - l.anchor[0]) / speed);
  const float s = Share(lx, (r.body_offset[0] - bend) * *kBendScale);
  // Far from the course the share s is one and the direct correction a counts alone; close to it,
  // q takes over. With a = 0.8, q = 0.4 and s = 0.25 the mix is 0.2 + 0.3 = 0.5.
  a = Clamp(a * s + (Unit() - s) * q);
  const float o = Param(r, kBendGain) * *kPushScale;
  const float w = Share(lx, *kOffsetGain * r.body_offset[0]);
  // The weight target runs from o when w is one up to full weight when w is zero. With o = 0.2 and
  // w = 0.5 it is 0.2 + 0.5 * 0.8 = 0.6.
  float x = o + (Unit() - w) * (Unit() - o);
  if (x < Base()) x = Base();
  if (x > Unit()) x = Unit();
  // A lower target is ignored, so this step never weakens the blend; a higher one is approached by
  // a fraction of the gap on each call.
  if (x > r.steer_weight_x) {
    const float rate = flow::IsGameFlag30() != 0 ? float{*kMinorFactor} : float{*kSteerRate};
    r.steer_weight_x = r.steer_weight_x + (x - r.steer_weight_x) * rate;
  }
  const float held = r.held_steer_x;
  // Keeps the target within kSteerRate of the held value, so a large error cannot make the
  // steering jump.
  if (std::fabs(a - held) > *kSteerRate) a = a < held ? held - *kSteerRate : held + *kSteerRate;
  a = Clamp(a);
  const float lateral = held + (a - held) * r.steer_weight_x;
  if (std::fabs(lx) > speed && r.course_index >= 0) {
    Lookup(r.course_anchor, r.course_index, l.recheck);
    Relative(r, l.recheck);
    if (std::fabs(float{l.recheck[0]}) < *kStepFactor) {
      const float d = lx - l.recheck[0];
      // Only the part that one step of forward_speed cannot cover is recorded, with its direction.
      // With lx = -5, a recheck x of 0 and a speed of 3, the overshoot is -(5 - 3) = -2.
      if (std::fabs(d) > speed) r.side_overshoot = (std::fabs(d) - speed) * Sign(d);
    }
  }
  return lateral;
}

float Vertical(PlayerRecord& r, const Lookups& l) {
  const float g = Param(r, kClimbRatio) * r.forward_speed;
  const float dv = l.near[1] - r.course_anchor[1];
  const float band = *kPitchBand * g;
  float c = Param(r, kPitchGain) * *kPitchWeightScale;
  const float held = r.held_steer_y;
  float v;
  // The angle formula is used for height errors inside the band. The epsilon test keeps a
  // near-zero g out of the division below and sends that case to the squared correction.
  if (!(std::fabs(dv) > std::fabs(band)) && !(std::fabs(g) < *math::kEpsilon)) {
    const float t = Clamp(dv / (g * *kPitchSpan));
    // Raises the weight as the height error shrinks: c = 0.4 and t = 0.5 give 0.4 + 0.5 * 0.6 =
    // 0.7. Clamp has already kept t inside the range where asin is defined.
    if (std::fabs(g) > std::fabs(dv)) c = c + (Unit() - std::fabs(t)) * (Unit() - c);
    v = static_cast<float>(std::asin(static_cast<double>(t))) / Param(r, kPitchAngleFactor);
  } else {
    const float x = *kMinorFactor * dv;
    // Squaring loses the sign, so Sign puts it back. The held value then moves towards that result
    // by one part in kPitchGain.
    v = held + (Sign(x) * (x * x) - held) / Param(r, kPitchGain);
  }
  // Unlike the lateral weight, this one takes a higher value at once.
  if (c > r.steer_weight_y) r.steer_weight_y = c;
  return held + (Clamp(v) - held) * r.steer_weight_y;
}

}  // namespace

void ComputeCourseSteering(RecordPtr record, GuestPtr<be_f32> lateral, GuestPtr<be_f32> vertical,
                           GuestPtr<be_f32> third) {
  PlayerRecord& r = *record;
  // Zeroing the weights here makes Lateral capture fresh held steering when the flag is next set.
  if ((r.flags & kCourseSteering) == 0) {
    r.steer_weight_x = Base();
    r.steer_weight_y = Base();
    r.side_overshoot = Base();
    return;
  }
  // The lookup takes guest pointers for its point and its result, so the working vectors are
  // placed in guest stack memory.
  GuestStackScratch scratch(sizeof(Lookups));
  Lookups& l = *scratch.as<Lookups>();
  r.side_overshoot = Base();
  l.query[0] = r.course_anchor[0];
  l.query[1] = r.course_anchor[1];
  l.query[2] = r.course_anchor[2] + r.body_offset[2];
  r.course_index = Lookup(l.query, r.course_index, l.near);
  // The stored index no longer leads to the course, so the search is repeated without a hint and
  // both weights restart from kSteerWeightStart, dropping the blend built up so far.
  if (r.course_index < 0) {
    r.course_index = Lookup(l.query, -1, l.near);
    r.side_overshoot = Base();
    r.steer_weight_x = *kSteerWeightStart;
    r.steer_weight_y = *kSteerWeightStart;
  }
  // With no course found, the outputs are the held values reduced by the kSteerDecay share. This
  // is the one path that writes third; a successful lookup leaves it as the caller set it.
  if (r.course_index < 0) {
    r.steer_weight_x = Base();
    r.steer_weight_y = Base();
    r.side_overshoot = Base();
    *lateral = r.held_steer_x - r.held_steer_x * *kSteerDecay;
    *vertical = r.held_steer_y - r.held_steer_y * *kSteerDecay;
    *third = Base();
    return;
  }
  Relative(r, l.near);
  l.query[2] = r.course_anchor[2] + r.body_offset[2] * *kStepFactor;
  Lookup(l.query, r.course_index, l.ahead);
  Relative(r, l.ahead);
  // Vertical steers by the height at the second point, while the sideways error still comes from
  // the first. This copy must precede the call to Vertical.
  l.near[1] = l.ahead[1];
  const float bend = l.ahead[0] - l.near[0];
  *lateral = Lateral(r, l, bend);
  *vertical = Vertical(r, l);
}

}  // namespace korvend::player
