#pragma once
// Curve-set application: every curve of a set evaluated at the controlling
// variable's value and folded into the CurveTarget field its id selects,
// and the weighted lane sums.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kCurveLaneCount = 8;
// Ids of the curves and what they drive (id 0 is curves.h's
// kMultiplicativeCurveId).
inline constexpr uint32_t kCurveIdComplement = 4;
inline constexpr uint32_t kCurveIdFirstLane = 5;
inline constexpr uint32_t kCurveIdLastLane = 12;
inline constexpr uint32_t kCurveIdMarkedSum = 23;
inline constexpr uint32_t kCurveIdLevel = 24;
// The marker bit of the target's flag word (+920) that id 23 sets once.
inline constexpr uint32_t kCurveTargetMarkedSumBit = 0x20000000u;

// Slot 1 of the curve set. Ids 23 count only when the target's refresh byte
// or `enable` equals 1; ids above 24 are dropped.
void ApplyCurveSet(uint32_t set, uint32_t target, float x, uint32_t enable);
// For lane i: sum_i = fused(values[i] x weight_i + sum_i), then
// weight_i = weight_i x scales[i]. Returns 1.
uint32_t AccumulateWeightedLanes(uint32_t target, const be_f32* values, const be_f32* scales);

std::span<const GuestFunctionDef> CurveApplyGuestFunctions();

}  // namespace korvend::soundengine
