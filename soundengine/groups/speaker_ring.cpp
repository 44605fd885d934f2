/*
 * Turns a direction and a focus into gains for the speakers of a ring. PanToOutputPlanes calls
 * PanWithFocus, which calls PanOnSpeakerRing for the two speakers around the direction and then
 * mixes in an even share for the whole ring. Gain arrays are indexed by ring index and need
 * kRingIndexCount entries; they are zeroed first, so a ring that is empty or exceeds those indexes
 * yields silence.
 */
#include "soundengine/groups/speaker_ring.h"

#include "soundengine/groups/group_records_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

float ClampPosition(float p) {
  if (p < float{*kPanPositionLowest}) return *kPanPositionLowest;
  if (p > float{*kPanPositionUnit}) return *kPanPositionUnit;
  return p;  // an unordered position passes through
}

float QuarterTurnAngle(float p) {
  const float sum = static_cast<float>(double{p} + double{float{*kPanPositionUnit}});
  return float{*kPanQuarterTurnScale} * sum;
}

float WrapAngle(float angle) {
  const float period = *kPanPeriod;
  float a = static_cast<float>(std::fmod(double{angle}, double{*kPanPeriodDouble}));
  if (a < float{*kPanAngleLowest}) a = a + period;
  if (a > float{*kPanAngleHighest}) a = a - period;
  return a;
}

// The last ring index, or kRingIndexCount and above for a ring that does
// not fit the eight indexes.
uint32_t LastIndex(const SpeakerRing& ring) { return uint32_t{ring.count} + uint32_t{ring.first} - 1u; }

void PanWrapPair(const SpeakerRing& ring, uint32_t last, float a, be_f32* gains) {
  const uint32_t first = ring.first;
  const float period = *kPanPeriod;
  const float half = *kPanPairHalfWidth;
  const float angleLast = ring.angles[last];
  float d = a - angleLast;
  // For end speakers at 110 and -110 and a 360 degree period, the arc across the wrap is 360 - 220
  // = 140 and w is 70. A direction of -170 gives d = -280 + 360 = 80 and a position of (80 - 70) /
  // 70, about 0.14, just past the middle toward the first speaker.
  if (d < float{*kPanZero}) d = d + period;
  const float gap = static_cast<float>(double{float{ring.angles[first]}} - double{angleLast});
  const float w = half * (period + gap);
  const float offset = static_cast<float>(double{d} - double{w});
  const float p = ClampPosition(float{*kPanPositionUnit} * (offset / w));
  const float phi = QuarterTurnAngle(p);
  gains[last] = static_cast<float>(std::cos(double{phi}));
  gains[first] = static_cast<float>(std::sin(double{phi}));
}

}  // namespace

void ConstantPowerPairGains(float position, be_f32* first, be_f32* second) {
  // The squares of the two gains add up to 1: position -1 gives 1 and 0, position 0 gives about
  // 0.707 to both.
  const float phi = QuarterTurnAngle(ClampPosition(position));
  *first = static_cast<float>(std::cos(double{phi}));
  *second = static_cast<float>(std::sin(double{phi}));
}

void PanOnSpeakerRing(const SpeakerRing& ring, float angle, be_f32* gains) {
  const float a = WrapAngle(angle);
  for (uint32_t k = 0; k < kRingIndexCount; ++k) gains[k] = float{*kPanZero};
  const uint32_t last = LastIndex(ring);
  if (last >= kRingIndexCount) return;
  uint32_t k = ring.first;
  for (; k < last; ++k) {
    const float low = ring.angles[k];
    const float high = ring.angles[k + 1];
    // Half open, so a direction exactly on a speaker belongs to the pair that starts there; a
    // direction outside these pairs goes to PanWrapPair.
    if (low <= a && a < high) {
      const float w = float{*kPanPairHalfWidth} * (high - low);
      ConstantPowerPairGains(float{*kPanPositionUnit} * (((a - low) - w) / w), &gains[k], &gains[k + 1]);
      return;
    }
  }
  // An empty ring with first 3 has last 2: k starts beyond it and the gains stay zero.
  if (k == last) PanWrapPair(ring, last, a, gains);
}

void PanWithFocus(const SpeakerRing& ring, float angle, float focus, be_f32* gains) {
  const float zero = *kPanZero;
  const float one = *kPanOne;
  const float negOne = *kPanFocusLowest;
  for (uint32_t k = 0; k < kRingIndexCount; ++k) gains[k] = zero;
  const float spread = std::sqrt(one / static_cast<float>(uint32_t{ring.count}));
  float d = focus;
  bool turned = false;
  if (focus > one) {
    d = one;
  } else if (focus < negOne) {
    d = -negOne;
    turned = true;
  } else if (focus < zero) {
    d = -focus;
    turned = true;
  }
  float direction = angle;
  if (turned) {
    direction = float{*kPanAngleHighest} + angle;
    if (direction > float{*kPanAngleHighest}) direction = direction - float{*kPanPeriod};
  }
  // With 4 speakers and focus -0.5, spread and d are both 0.5 and u is 0.25, so each speaker gets
  // 0.25 plus half its gain for the opposite direction.
  const float u = static_cast<float>(double{one} - double{d}) * spread;
  be_f32 pair[kRingIndexCount];
  PanOnSpeakerRing(ring, direction, pair);
  const uint32_t last = LastIndex(ring);
  if (last >= kRingIndexCount || uint32_t{ring.first} > last) return;
  for (uint32_t k = ring.first; k <= last; ++k) gains[k] = std::fma(float{pair[k]}, d, u);
}

void PanToOutputPlanes(const SpeakerRing& ring, float angle, float focus, be_f32* outputs) {
  be_f32 g[kRingIndexCount];
  PanWithFocus(ring, angle, focus, g);
  const float zero = *kPanZero;
  // Slots 4 and 5 stay silent, and ring indexes 6 and 7 reach no slot.
  outputs[0] = g[2];
  outputs[1] = g[3];
  outputs[2] = g[1];
  outputs[3] = g[4];
  outputs[4] = zero;
  outputs[5] = zero;
  outputs[6] = g[0];
  outputs[7] = g[5];
}

}  // namespace korvend::soundengine
