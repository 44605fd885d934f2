/*
 * Moves a player-relative node by one frame, easing the motion block's fields toward targets built
 * from the player's values. The phase step comes first and may end the frame; CouplePlayer then
 * turns the player's movement into drift and vertical shift, StepFormation or StepFree updates
 * offsets and orientation, PlaceNode composes the position and rotation, and BlendHeight adjusts
 * the height last. What must last between frames sits in the node and its motion block.
 * PlayerValues is scratch for one frame that CouplePlayer and StepFormation edit in place, so
 * later steps see changed values and the order matters.
 */
#include "game/nodes/player_relative_motion.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

struct Vec {
  float x, y, z;
};

// The player's values of one frame, fetched in the motion's order.
struct PlayerValues {
  uint32_t status;
  Vec pos, vec_c, vec_b, vec_d, vec_e;
  int32_t mode;
  float pair_first, pair_second;
  float steer;
  uint32_t flags_differ;
};

float Zero() { return *math::kZero; }
float One() { return *math::kOne; }

// A vector accessor's answer read into a local preset to the base value.
template <typename Fetch>
Vec FetchVector(Fetch fetch) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> v(scratch.address());
  // The preset keeps the result defined if the accessor leaves a component unwritten.
  for (int i = 0; i < 3; ++i) v[i] = Zero();
  fetch(v);
  return {v[0], v[1], v[2]};
}

// Fills the first part only: steer, vec_d, vec_e and flags_differ stay 0 until CouplePlayer calls
// FetchCouplingValues.
PlayerValues FetchPlayerValues() {
  PlayerValues p{};
  p.status = player::PlayerGetStatusFlag();
  p.pos = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetPosition(v); });
  p.vec_c = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetVectorC(v); });
  p.vec_b = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetVectorB(v); });
  p.mode = player::PlayerGetTripleB(GuestPtr<be_f32>(), GuestPtr<be_f32>(), GuestPtr<be_f32>());
  GuestStackScratch pair(2 * sizeof(be_f32));
  const GuestPtr<be_f32> a(pair.address()), b(pair.address() + 4u);
  player::PlayerGetPairA(a, b);
  p.pair_first = a[0];
  p.pair_second = b[0];
  return p;
}

void FetchCouplingValues(PlayerValues& p) {
  GuestStackScratch scratch(sizeof(be_f32));
  const GuestPtr<be_f32> steer(scratch.address());
  steer[0] = Zero();
  player::PlayerGetTripleA(steer, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  p.steer = steer[0];
  p.vec_e = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetVectorE(v); });
  p.vec_d = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetVectorD(v); });
  p.flags_differ = player::PlayerSpecialModeChanged();
}

bool Has(const NodeMotionBlock& m, uint32_t bits) { return (m.motion_flags & bits) != 0u; }
void Set(NodeMotionBlock& m, uint32_t bits) { m.motion_flags = m.motion_flags | bits; }

// Picks the bank's side from the weave roll at this moment; a roll of exactly 0 counts as
// negative. The flag keeps StepFreeFlight from choosing again, so the side holds until
// ResetNodeMotion clears it.
void ChooseBank(NodeMotionBlock& m) {
  m.bank_target = m.weave_roll <= Zero() ? *kRelativeNegativeBankTarget : *kRelativePositiveBankTarget;
  m.bank = Zero();
  Set(m, kMotionBankStarted);
}

// Eases the bank toward its target and lets the node slide with it. `c` scales the sideways step,
// which grows with the sine of the bank. The vertical drift heads for a share of hit_radius *
// kRelativeSpan equal to the part of the bank reached: at half the target bank it aims for half of
// that height. The guard avoids dividing by a bank target near 0.
void RunBank(Task7Node& n, float c, float ts) {
  NodeMotionBlock& m = n.motion_block;
  m.bank = FollowAtRate(m.bank, m.bank_target, ts, *kRelativeBankRate);
  m.bank_drift_x = m.bank_drift_x - c * std::sin(float{m.bank});
  float target = Zero();
  if (std::fabs(float{m.bank_target}) >= *kRelativeGuard) {
    target = (n.hit_radius * *kRelativeSpan) * (m.bank / m.bank_target);
  }
  m.bank_drift_y = FollowAtRate(m.bank_drift_y, target, ts, *kRelativeFollowRate);
}

// 0 when a standard node leaves (its left flag and hidden time set).
bool LeaveTest(Task7Node& n) {
  NodeMotionBlock& m = n.motion_block;
  // PlaceNode has not run yet, so this judges the position of the previous frame.
  if (!IsNodeOutOfPlay(n)) return true;
  // Dive and variant nodes do not leave here; they are only marked released and go on moving.
  if (!Has(m, kMotionDive | kMotionVariant)) {
    MarkNodeLeft(n);
    return false;
  }
  Set(m, kMotionReleased);
  return true;
}

// Adds a sink for the variant form only. A player scalar of -2 raises the gain by twice
// kRelativeFallSlope, and from kRelativeFallCutOff upward nothing is subtracted.
void StepFormationFall(NodeMotionBlock& m, float ts) {
  if (!Has(m, kMotionVariant)) return;
  const float s = player::PlayerGetScalarB();
  float g = *kRelativeFallGain;
  if (s < Zero()) g = *kRelativeFallGain + (-s) * *kRelativeFallSlope;
  if (s < *kRelativeFallCutOff) m.vertical_shift = m.vertical_shift - (tasks::ScaleByFrameRate(g) * ts) * ts;
}

// The limit is tested before the step, so the last step may carry the shift past it; the next call
// then marks the node released and adds nothing more.
void StepClimb(NodeMotionBlock& m, float ts) {
  if (m.vertical_shift > *kRelativeClimbLimit) {
    Set(m, kMotionReleased);
    return;
  }
  m.vertical_shift = m.vertical_shift + tasks::ScaleByFrameRate(*kRelativeClimbRate) * ts;
}

// Free flight: the descent then the bank, or the dive; then the leave
// test. 0 when the node left.
bool StepFreeFlight(Task7Node& n, float ts) {
  NodeMotionBlock& m = n.motion_block;
  if (!Has(m, kMotionDive)) {
    if (m.vertical_shift <= *kRelativeDescentFloor) {
      RunBank(n, *kRelativeBankDriftRate, ts);
    } else {
      m.vertical_shift = m.vertical_shift - tasks::ScaleByFrameRate(*kRelativeDescentRate);
      // The step that reaches the floor only prepares the bank; RunBank starts on a later frame,
      // from zero bank and zero drift.
      if (!(m.vertical_shift > *kRelativeDescentFloor) && !Has(m, kMotionBankStarted)) {
        ChooseBank(m);
        m.bank_drift_x = Zero();
        m.bank_drift_y = Zero();
      }
    }
    return LeaveTest(n);
  }
  if (!Has(m, kMotionBankStarted)) ChooseBank(m);
  float a = Zero(), f = One();
  // Above shift 0 the dive sinks at its base rate, with a = 0 and f = 1. Below it the sink grows
  // with depth: a = 0.4 still gives f = 1, while a = 3 triples the step.
  if (!(m.vertical_shift > Zero())) {
    a = std::fabs(m.vertical_shift * *kRelativeDriftConstant);
    f = std::fmax(One(), a);
  }
  m.vertical_shift = m.vertical_shift - tasks::ScaleByFrameRate(*kRelativeDiveAcceleration) * f;
  const float c = a * *kRelativeFollowRate;
  // With c at 0 the bank still eases in; only the sideways drift waits.
  if (!(c < Zero())) RunBank(n, c, ts);
  return LeaveTest(n);
}

// The player's movement taken over: the drift gain, vecD's gains, the
// vertical drive and shift; the local player height is raised by the shift.
void CouplePlayer(NodeMotionBlock& m, PlayerValues& p, float ts) {
  FetchCouplingValues(p);
  const bool variant = Has(m, kMotionVariant), bound = Has(m, kMotionPlayerBound);
  float dx = p.vec_d.x;
  // `dx` is a separate copy of x, so it is cleared beside y and z. In mode 2 the vector F is still
  // added further down.
  if (p.flags_differ != 0u) {
    p.vec_d.y = Zero();
    p.vec_d.z = Zero();
    dx = Zero();
  }
  // Here the gain closes a fixed share of its gap per call, whereas the other branch sets it
  // outright.
  if (p.mode == 2 || p.status != 0u) {
    m.drift_gain = m.drift_gain + (*kRelativeDriftConstant - m.drift_gain) * *kRelativeGainEasingRate;
  } else {
    m.drift_gain = variant ? *kRelativeVariantDriftGain : *kRelativeDriftConstant;
    if (bound) dx = dx * (One() - std::fabs(p.steer));
  }
  p.vec_d.x = dx * (m.drift_gain * m.drift_scale);
  if (p.mode == 2) {
    const Vec f = FetchVector([](GuestPtr<be_f32> v) { player::PlayerGetVectorF(v); });
    p.vec_d.x = p.vec_d.x + f.x;
  }
  // Steering fades the vertical drive by the square of this value: a steer of 0 keeps all of it,
  // 0.5 a quarter and 1 nothing.
  const float lean = One() - std::fabs(p.steer);
  const float cap = variant ? *kRelativeVariantClimbCap : *kRelativeClimbCap;
  float vz = p.vec_d.z;
  if (player::PlayerGetScalarB() >= One() && vz > cap) vz = cap;
  const float drive = (lean * lean) * (*kRelativeVerticalDriveFactor * (vz * m.drift_scale));
  // The drive above needed the player's own z, so it is replaced only now. From here on vec_d.z is
  // a height step that is non-zero only for a player-bound node.
  p.vec_d.z = bound ? static_cast<float>(*kRelativeDriftConstant) : Zero();
  m.vertical_rate = FollowAtRate(m.vertical_rate, drive, ts, *kRelativeVerticalRateEasing);
  m.vertical_shift = m.vertical_shift - m.vertical_rate * ts;
  // StepFree, PlaceNode and BlendHeight all read this raised height, so they must run after this
  // function.
  p.pos.z = p.pos.z + m.vertical_shift;
}

void ClampWeave(NodeMotionBlock& m, const PlayerValues& p, float ts) {
  if (std::fabs(p.vec_d.x) > *kRelativeDriftConstant) {
    m.weave_amplitude = m.weave_amplitude + ts * *kRelativeWeaveGrowth;
  } else {
    m.weave_amplitude = m.weave_amplitude * *kRelativeWeaveDecay;
  }
  const float lowest = *kRelativeWeaveMinimum, highest = *kRelativeWeaveMaximum;
  // The standard form's lower limit is the variant's upper one; the variant has no lower limit and
  // may decay below it.
  if (Has(m, kMotionVariant)) {
    if (m.weave_amplitude > lowest) m.weave_amplitude = lowest;
  } else if (m.weave_amplitude >= highest) {
    m.weave_amplitude = highest;
  } else if (m.weave_amplitude < lowest) {
    m.weave_amplitude = lowest;
  }
}

// The offset is added to the player's position, so taking the movement off its target makes the
// node trail the player instead of copying each move.
void SubtractDrift(NodeMotionBlock& m, const PlayerValues& p) {
  m.target_offset[0] = m.target_offset[0] - p.vec_d.x;
  m.target_offset[1] = m.target_offset[1] - p.vec_d.y;
  m.target_offset[2] = m.target_offset[2] - p.vec_d.z;
}

void StepFormationHeight(NodeMotionBlock& m, const PlayerValues& p, float ts) {
  const bool variant = Has(m, kMotionVariant);
  if (Has(m, kMotionPlayerBound) && p.mode == 2) {
    m.offset[2] = FollowAtRate(m.offset[2], m.target_offset[2], ts, *kRelativeModeTwoHeightRate);
    return;
  }
  const float s = player::PlayerGetScalarB();
  // For a player-bound node StepFormation has just overwritten the target height after
  // SubtractDrift, so the vec_d.z step is applied here.
  const float h = m.target_offset[2] - p.vec_d.z;
  // At a scalar of 1 or more the height offset may rise but not sink.
  if (s >= One() && h < m.offset[2]) return;
  const float k = variant ? std::fabs(p.steer) * *kRelativeAngleFactor + *kRelativeFollowRate : One();
  m.offset[2] = m.offset[2] + ((k * (h - m.offset[2])) * ts) * *kRelativeHeightRate;
}

void StepFormation(NodeMotionBlock& m, PlayerValues& p, float ts) {
  const bool variant = Has(m, kMotionVariant), bound = Has(m, kMotionPlayerBound);
  // The lean is rebuilt from 0 each frame, so the follow steps below give only ts *
  // kRelativeFollowRate of the full sideways lean, and a cosine inside the guard leaves it at 0.
  for (int i = 0; i < 3; ++i) m.lean_offset[i] = Zero();
  ClampWeave(m, p, ts);
  // The table is ordered by form, then binding: standard 0, standard bound 1, variant 2, variant
  // bound 3.
  if (p.status == 0u) m.target_offset[0] = m.target_offset[0] * (*kRelativeTargetDamping)[(variant ? 2 : 0) + (bound ? 1 : 0)];
  SubtractDrift(m, p);
  m.target_offset[2] = std::fmax(float{m.target_offset[2]}, float{*kRelativeLowestTargetHeight});
  if (bound) {
    if (!variant) {
      m.target_offset[2] = *kRelativeLowestTargetHeight;
    } else {
      m.target_offset[2] = p.pair_first > Zero() ? -(p.pair_first * *kRelativeHeightFactor)
                                                 : static_cast<float>(*kRelativeVariantDefaultHeight);
    }
  }
  // The sign makes the shift follow the steering side although the steer enters squared: with a
  // sum of 8, a steer of 0.5 gives 2 and -0.5 gives -2.
  const float sign = static_cast<float>(p.steer < Zero() ? -1 : 1);
  const float q = (p.pair_second + *kRelativeWeaveMinimum) * sign;
  m.offset[0] = FollowAtRate(m.offset[0], m.target_offset[0], ts, *kRelativeOffsetEasingRate);
  m.steer_shift = FollowAtRate(m.steer_shift, (p.steer * q) * p.steer, ts, *kRelativeFollowRate);
  StepFormationHeight(m, p, ts);
  m.offset[1] = m.offset[1] - p.vec_e.y;
  if (p.mode != 2 && p.status == 0u) {
    const float k2 = variant ? *kRelativeVariantSideDamping : *kRelativeTurnRate;
    m.offset[1] = m.offset[1] - (k2 * m.offset[1]) * ts;
  }
  p.vec_c.y = p.vec_c.y * *kRelativeHalfAngleFactor;
  m.base_rotation[0] = FollowAtRate(m.base_rotation[0], p.vec_b.x, ts, *kRelativeXFollowRate);
  m.base_rotation[1] = FollowAtRate(m.base_rotation[1], p.vec_b.y, ts, *kRelativeYFollowRate);
  m.base_rotation[2] = FollowAtRate(m.base_rotation[2], p.vec_c.z, ts, *kRelativeFollowRate);
  const float oz = m.offset[2];
  const float cos_cy = std::cos(p.vec_c.y);
  if (std::fabs(cos_cy) >= *kRelativeGuard) {
    // Dividing by the cosine and multiplying by the sine gives the height times the tangent, so at
    // 45 degrees a height of 10 asks for a lean of 10.
    m.lean_offset[0] = FollowAtRate(m.lean_offset[0], (oz / cos_cy) * std::sin(p.vec_c.y), ts, *kRelativeFollowRate);
    // This is the height change from tilting the offset: at 60 degrees a height of 10 gives -5.
    m.lean_offset[2] = oz * std::cos(p.vec_c.z) - oz;
  }
  // The guard tests the cosine the lean divides by.
  const float cos_bx = std::cos(p.vec_b.x);
  if (std::fabs(cos_bx) >= *kRelativeGuard) {
    m.lean_offset[1] = FollowAtRate(m.lean_offset[1], -((oz / cos_bx) * std::sin(p.vec_b.x)), ts, *kRelativeFollowRate);
  }
}

// Flies the node toward its aim point and turns it that way. The lean offset is not cleared here,
// so the values from the last formation frame stay in force.
void StepFree(Task7Node& n, PlayerValues& p, float ts) {
  NodeMotionBlock& m = n.motion_block;
  SubtractDrift(m, p);
  // The side offset holds still until the node is low enough: with a pair of 3 and 5, it moves
  // only once the height offset is below -8.
  if (m.offset[2] < -(p.pair_second + p.pair_first)) {
    m.offset[0] = FollowAtRate(m.offset[0], m.target_offset[0], ts, *kRelativeOffsetEasingRate);
  }
  m.offset[1] = m.offset[1] - p.vec_e.y;
  m.offset[2] = FollowAtRate(m.offset[2], m.target_offset[2], ts, *kRelativeFreeHeightRate);
  // Builds the same sum as PlaceNode, but StepWeave has not run, so the weave offset is last
  // frame's. The node's position is last frame's too, which makes the difference the step about to
  // be taken.
  const float aim_x = p.pos.x + m.offset[0] + (m.lean_offset[0] + m.bank_drift_x + m.weave_offset - m.steer_shift);
  const float aim_y = p.pos.y + m.offset[1] + (m.lean_offset[1] - m.bank_drift_y);
  const float aim_z = p.pos.z + m.offset[2] + m.lean_offset[2];
  float angles[2];
  float tx = m.base_rotation[0], ty = m.base_rotation[1];
  // On a zero answer tx and ty keep the current rotation, and the first two follow steps change
  // nothing.
  if (math::VectorValuesToAngles(aim_x - n.position[0], aim_y - n.position[1], aim_z - n.position[2], angles) != 0) {
    const bool variant = Has(m, kMotionVariant);
    tx = variant ? angles[0] : angles[0] * *kRelativeFreeAngleFactor;
    ty = variant ? angles[1] : angles[1] * *kRelativeAngleFactor;
  }
  m.base_rotation[0] = FollowAtRate(m.base_rotation[0], tx, ts, *kRelativeTurnRate);
  m.base_rotation[1] = FollowAtRate(m.base_rotation[1], ty, ts, *kRelativeTurnRate);
  m.base_rotation[2] = FollowAtRate(m.base_rotation[2], p.vec_c.z * *kRelativeFreeAngleFactor, ts,
                                    *kRelativeOffsetEasingRate);
}

// In a dive past the threshold the rate is 1 where the phase's size equals the reference and
// changes linearly away from it. Otherwise a wider weave swings more slowly: an amplitude of a
// quarter of the maximum gives 4 before the cap, and one inside the guard gives 0, which stops the
// phase.
float WeaveRate(const NodeMotionBlock& m) {
  if (Has(m, kMotionDive)) {
    if (m.weave_phase > *kRelativeDiveWeaveThreshold) {
      return One() - (*kRelativeDiveWeaveReference - std::fabs(float{m.weave_phase})) * *kRelativeDiveWeaveSlope;
    }
    return One();
  }
  float r = Zero();
  if (std::fabs(float{m.weave_amplitude}) >= *kRelativeGuard) r = *kRelativeWeaveMaximum / m.weave_amplitude;
  if (r < Zero()) r = Zero();
  return std::fmin(r, float{*kRelativeWeaveRateCap});
}

void StepWeave(NodeMotionBlock& m, float ts) {
  const float sb = std::sin(float{m.weave_phase});
  const float old = m.weave_phase;
  m.weave_phase = math::WrapAngle(m.weave_phase + (ts * WeaveRate(m)) * m.weave_rate);
  // A dive ends its weave when the phase passes from negative to 0 or above. The zero rate then
  // freezes the phase until ResetNodeMotion sets a new one.
  if (Has(m, kMotionDive) && old < Zero() && !(m.weave_phase < Zero())) m.weave_rate = Zero();
  const float sa = std::sin(float{m.weave_phase});
  m.weave_offset = sa * m.weave_amplitude;
  if (Has(m, kMotionVariant)) return;
  // The roll depends on the direction of the swing. Moving outward, a sine going from 0.5 to 0.8
  // gives 0.8 * k; coming back from 0.8 to 0.5 gives k itself, and from -0.8 to -0.5 gives k *
  // kRelativeClimbCap.
  const float k = *kRelativeRollFactorB * (m.weave_amplitude * *kRelativeRollFactorA);
  float target = k;
  if (std::fabs(sa) > std::fabs(sb)) {
    target = k * sa;
  } else if (sa > sb) {
    target = k * *kRelativeClimbCap;
  }
  m.weave_roll = m.weave_roll + (target - m.weave_roll) * *kRelativeRollEasingRate;
}

void PlaceNode(Task7Node& n, const PlayerValues& p, float ts) {
  NodeMotionBlock& m = n.motion_block;
  n.position[0] = p.pos.x + m.offset[0];
  n.position[1] = p.pos.y + m.offset[1];
  n.position[2] = p.pos.z + m.offset[2];
  for (int i = 0; i < 3; ++i) n.rotation[i] = m.base_rotation[i];
  // Must run between the two halves: it renews the weave offset and roll added below, while the
  // position and rotation were just overwritten, so these additions do not pile up from frame to
  // frame.
  StepWeave(m, ts);
  n.position[0] = n.position[0] + m.lean_offset[0] + m.bank_drift_x + m.weave_offset - m.steer_shift;
  n.position[1] = n.position[1] + m.lean_offset[1] - m.bank_drift_y;
  n.position[2] = n.position[2] + m.lean_offset[2];
  n.rotation[2] = n.rotation[2] + m.weave_roll + m.bank;
}

// Rises with t up to 1, then falls as span - t and ends at 0.
float BlendWeight(float t) {
  const float span = *kRelativeSpan;
  if (t < Zero()) return Zero();
  if (t <= One()) return t;
  if (t < span) return span - t;
  return span - span;
}

void BlendHeight(Task7Node& n, const PlayerValues& p) {
  NodeMotionBlock& m = n.motion_block;
  if (!Has(m, kMotionBlend)) return;
  // The call that clears the flag still runs to its end; blending stops from the next frame.
  if (m.blend_timer > *kRelativeSpan) m.motion_flags = m.motion_flags & ~kMotionBlend;
  const float w = BlendWeight(m.blend_timer);
  const float z = n.position[2] + w * (p.pos.z - n.position[2]);
  // A blended height at or below the floor is dropped, leaving the height PlaceNode gave.
  if (z > *kRelativeBlendFloor) n.position[2] = z;
  m.blend_timer = m.blend_timer + tasks::ScaleByFrameRate(One());
}

}  // namespace

bool IsNodeOutOfPlay(const Task7Node& n) {
  return (n.position[2] < Zero() && std::fabs(float{n.screen_position[0]}) > *kRelativeSideExitLimit) ||
         n.motion_block.leave_depth > n.screen_position[2];
}

void MarkNodeLeft(Task7Node& n) {
  NodeMotionBlock& m = n.motion_block;
  Set(m, kMotionLeft);
  m.hidden_timer = *kRelativeSpan;
  // ResetNodeMotion sets this flag again when the motion starts over.
  n.flags = n.flags & ~kNodeScoring;
}

// With x = 10, t = 20, a time scale of 0.5 and a rate of 0.2 the answer is 11. A product of time
// scale and rate above 1 would overshoot t.
float FollowAtRate(float x, float t, float time_scale, float rate) {
  const float scaled = (t - x) * time_scale;
  return std::fmaf(scaled, rate, x);
}

uint32_t StepPlayerRelativeMotion(Task7Node& node, float time_scale) {
  NodeMotionBlock& m = node.motion_block;
  PlayerValues p = FetchPlayerValues();
  if (!Has(m, kMotionFreeFlight)) {
    if (Has(m, kMotionClimb)) {
      StepClimb(m, time_scale);
    } else {
      StepFormationFall(m, time_scale);
    }
  } else if (!StepFreeFlight(node, time_scale)) {
    return 0u;
  }
  // Adds the shift to the height, so the phase step above takes effect in this same frame.
  CouplePlayer(m, p, time_scale);
  if (!Has(m, kMotionFreeFlight)) {
    StepFormation(m, p, time_scale);
  } else {
    StepFree(node, p, time_scale);
  }
  PlaceNode(node, p, time_scale);
  BlendHeight(node, p);
  return 1u;
}

}  // namespace korvend::nodes
