/*
 * Evaluates each curve of a set at one input value and folds the result into the target field
 * chosen by the curve's id. Scaled, multiplied, complemented, summed and integer fields are
 * updated as their curves are met, while lane results are gathered first and added in one pass at
 * the end. Fields are reached by byte offset from the target's address, so the offsets must agree
 * with the CurveTarget layout.
 */
#include "soundengine/params/curve_apply.h"

#include "soundengine/decoders/block_decoder.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"
#include "soundengine/params/params_constants.h"

#include <cmath>
#include <cstddef>

namespace korvend::soundengine {
namespace {

// The CurveTarget fields the curves drive, by offset.
constexpr uint32_t kTargetAccumulated = 32;
constexpr uint32_t kTargetMultiplier = 36;
constexpr uint32_t kTargetComplement = 124;
constexpr uint32_t kTargetComplementScale = 128;
constexpr uint32_t kTargetLevel = 152;
constexpr uint32_t kTargetMarkSeen = 172;
// Eight 4-byte sums starting at 176 end at 208, exactly where the lane weights begin.
constexpr uint32_t kTargetLaneSums = 176;
constexpr uint32_t kTargetLaneWeights = 208;
// This one is a single byte, so it is read as uint8_t and not through WordAt.
constexpr uint32_t kTargetRefreshFlag = 866;
constexpr uint32_t kTargetMarkedSum = 892;
constexpr uint32_t kTargetFlags = 920;
// Stops the build if one of these fields moves. Offsets that no assert mentions have to be kept in
// step with the layout by hand.
static_assert(offsetof(CurveTarget, volume) == kTargetAccumulated);
static_assert(offsetof(CurveTarget, filterSecond) == kTargetComplement);
static_assert(offsetof(CurveTarget, levelA) == kTargetLevel);
static_assert(offsetof(CurveTarget, laneSums) == kTargetLaneSums);

// A value and the scale its curve's result is added with.
struct ScaledField {
  uint32_t value;
  uint32_t scale;
};
constexpr uint32_t kFirstScaledId = 13;
constexpr uint32_t kLastScaledId = 22;
constexpr ScaledField kLowScaledFields[] = {{40, 44}, {48, 52}, {116, 120}};  // ids 1-3
// Indexed by id minus 13: id 21 gives entry 8, the pair {876, 880}. The order of the entries is
// therefore part of the id mapping.
constexpr ScaledField kHighScaledFields[] = {                                         // ids 13-22
    {760, 792}, {764, 796}, {768, 800}, {772, 804}, {776, 808},
    {780, 812}, {784, 816}, {788, 820}, {876, 880}, {884, 888}};
static_assert(offsetof(CurveTarget, pitch) == 40 && offsetof(CurveTarget, delay) == 48);
static_assert(offsetof(CurveTarget, filterFirst) == 116 && offsetof(CurveTarget, values) == 760);
static_assert(offsetof(CurveTarget, panAngle) == 876 && offsetof(CurveTarget, panFocus) == 884);

be_f32& FloatAt(uint32_t target, uint32_t offset) { return *GuestRecord<be_f32>(target + offset); }
be_u32& WordAt(uint32_t target, uint32_t offset) { return *GuestRecord<be_u32>(target + offset); }

void AddScaled(uint32_t target, const ScaledField& f, float v) {
  be_f32& value = FloatAt(target, f.value);
  // The fused form rounds once, so splitting it into a multiplication and an addition could change
  // the last bits of the result.
  value = std::fmaf(FloatAt(target, f.scale), v, value);
}

void ApplyMultiplier(uint32_t target, float v) {
  const float m = FloatAt(target, kTargetMultiplier);
  be_f32& accumulated = FloatAt(target, kTargetAccumulated);
  // Uses the multiplier as it was before this curve; the product with v is stored only on the next
  // line.
  accumulated = std::fmaf(m, *kParamAdditiveNeutral, accumulated);
  FloatAt(target, kTargetMultiplier) = m * v;
}

void ApplyComplement(uint32_t target, float v) {
  const float one = *kParamMultiplicativeNeutral;
  be_f32& value = FloatAt(target, kTargetComplement);
  const float a = one - v;
  const float c = one - float{value};
  // Adds up distances from the neutral value and turns the total back. If the neutral is 1, a
  // value of 0.75 with scale 1 and v 0.5 gives 1 - (0.5 + 0.25) = 0.25. Nothing is clamped here.
  value = one - std::fmaf(a, FloatAt(target, kTargetComplementScale), c);
}

void ApplyMarkedSum(uint32_t target, float v, uint32_t enable) {
  if (*GuestRecord<uint8_t>(target + kTargetRefreshFlag) != 1u && enable != 1u) return;
  be_u32& flags = WordAt(target, kTargetFlags);
  // The bit makes the seen mark a one-time step, while the sum below grows with each accepted
  // call. The sum is not cleared here, so it continues from whatever it held.
  if ((flags & kCurveTargetMarkedSumBit) == 0u) {
    flags = flags | kCurveTargetMarkedSumBit;
    WordAt(target, kTargetMarkSeen) = 1u;
  }
  be_f32& sum = FloatAt(target, kTargetMarkedSum);
  sum = float{sum} + v;
}

void AddLevel(uint32_t target, float v) {
  be_u32& level = WordAt(target, kTargetLevel);
  // Adding as unsigned lets negative results lower the level: 5 plus -2 is 5 + 0xFFFFFFFE, which
  // wraps to 3.
  level = uint32_t{level} + static_cast<uint32_t>(SaturateToInt32(v));
}

}  // namespace

void ApplyCurveSet(uint32_t set, uint32_t target, float x, uint32_t enable) {
  const ParameterCurveSet& s = *GuestRecord<ParameterCurveSet>(set);
  const be_u32* curves = GuestRecord<be_u32>(s.curves);
  be_f32 lanes[kCurveLaneCount] = {};
  bool lanesUsed = false;
  for (uint32_t i = 0; i < s.count; ++i) {
    const float v = EvaluateCurve(curves[i], x);
    const uint32_t id = GuestRecord<ParameterCurve>(curves[i])->id;
    // Id 0 has to be tested first, since the next branch indexes with id - 1 and would wrap to a
    // huge index.
    if (id == kMultiplicativeCurveId) {
      ApplyMultiplier(target, v);
    } else if (id < kCurveIdComplement) {
      AddScaled(target, kLowScaledFields[id - 1u], v);
    } else if (id == kCurveIdComplement) {
      ApplyComplement(target, v);
    } else if (id <= kCurveIdLastLane) {
      // Assigned, not added: if two curves share a lane id, the later one wins, whereas curves
      // sharing a scaled field both count.
      lanes[id - kCurveIdFirstLane] = v;
      lanesUsed = true;
    } else if (id <= kLastScaledId) {
      AddScaled(target, kHighScaledFields[id - kFirstScaledId], v);
    } else if (id == kCurveIdMarkedSum) {
      ApplyMarkedSum(target, v, enable);
    } else if (id == kCurveIdLevel) {
      AddLevel(target, v);
    }  // ids above 24 drive nothing
  }
  if (!lanesUsed) return;
  be_f32 unchanged[kCurveLaneCount];
  // Scales of 1 leave the target's lane weights as they were. Lanes without a curve hold 0 and so
  // add nothing to their sums.
  for (be_f32& scale : unchanged) scale = 1.0f;
  AccumulateWeightedLanes(target, lanes, unchanged);
}

uint32_t AccumulateWeightedLanes(uint32_t target, const be_f32* values, const be_f32* scales) {
  be_f32* sums = &FloatAt(target, kTargetLaneSums);
  be_f32* weights = &FloatAt(target, kTargetLaneWeights);
  for (uint32_t i = 0; i < kCurveLaneCount; ++i) {
    // The weight is read before it is changed, so the sum uses the old one: sum 1, weight 0.5,
    // value 2 and scale 0.5 give sum 2 and weight 0.25.
    const float weight = weights[i];
    sums[i] = std::fmaf(values[i], weight, sums[i]);
    weights[i] = weight * float{scales[i]};
  }
  return 1;
}

std::span<const GuestFunctionDef> CurveApplyGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(ApplyCurveSet)};
  return functions;
}

}  // namespace korvend::soundengine
