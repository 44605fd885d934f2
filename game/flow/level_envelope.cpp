/*
 * Computes a brightness level over time from a clock, a ramp and an exponential blend.
 * StepLevelEnvelope first finds the ramp's level, scales its distance from one by the peak, then
 * lets the blend pull that result toward its target. It reads the clock but does not advance it,
 * so the caller must do so between steps.
 */
#include "game/flow/level_envelope.h"

#include "game/flow/brightness_state.h"
#include "game/flow/image_constants_brightness.h"
#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::flow {
namespace {

float ClampUnit(float x, float zero, float one) {
  if (x < zero) return zero;
  return x >= one ? one : x;
}

// The ramp's progress from its start to its end, 0..1; a ramp of no length is done.
float RampProgress(float clock, const object_pool::LevelParams& p, float zero, float one) {
  const float t0 = p.ramp_start;
  const float span = p.ramp_end - t0;
  // Catches a zero or tiny span before the division below.
  if (std::fabs(span) < math::kEpsilon->get()) return one;
  const double quotient = static_cast<double>(clock - t0) / static_cast<double>(span);
  return ClampUnit(static_cast<float>(quotient), zero, one);
}

// The level the blend heads for: the second level, scaled like the start
// level was scaled into `f`.
float BlendTarget(float f, const object_pool::LevelParams& p, float one) {
  const float l = p.start_level;
  const float l2 = p.second_level;
  if (std::fabs(l - one) < math::kEpsilon->get()) return l2;
  // Keeps f's share of the way from one to the start level. With l 0.5, l2 0.8 and f 0.75, half
  // the way, the target is 0.9, half the way to 0.8. The test above avoids dividing by zero when l
  // is one.
  return one + (f - one) * (l2 - one) / (l - one);
}

float BlendOutput(float clock, float f, const object_pool::LevelParams& p, float zero, float one) {
  const float exponent = (clock - p.switch_time) / p.blend_time;
  const double power = std::pow(kAdaptPowerBase->get(), -static_cast<double>(exponent));
  // At the switch time the exponent is 0 and the power 1, so k is 0 and the blend starts from f
  // without a jump.
  const float k = ClampUnit(static_cast<float>(static_cast<double>(one) - power), zero, one);
  return std::fma(BlendTarget(f, p, one) - f, k, f);
}

}  // namespace

bool StepLevelEnvelope(LevelEnvelope& e, const object_pool::LevelParams& p) {
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  const float c = e.clock;
  bool ended = false;
  float y = one;
  if (e.ramp_phase == kEnvelopeWaiting) {
    if (c < p.ramp_start) {
      y = p.start_level;
    } else {
      // The running branch below is tested separately, so the ramp takes its first step in this
      // same call.
      e.ramp_phase = kEnvelopeRunning;
    }
  }
  if (e.ramp_phase == kEnvelopeRunning) {
    const float l = p.start_level;
    y = std::fma(one - l, RampProgress(c, p, zero, one), l);
    if (c >= p.ramp_end) {
      // With the peak at zero, f below becomes exactly one, and the idle blend phase leaves it
      // untouched, so the closing step outputs one.
      e.peak = zero;
      e.ramp_phase = kEnvelopeIdle;
      e.blend_phase = kEnvelopeIdle;
      ended = true;
    }
  }
  const float f = std::fma(y - one, e.peak, one);
  float o = f;
  if (e.blend_phase == kEnvelopeWaiting && c >= p.switch_time) e.blend_phase = kEnvelopeRunning;
  if (e.blend_phase == kEnvelopeRunning) o = BlendOutput(c, f, p, zero, one);
  e.output = o;
  return ended;
}

}  // namespace korvend::flow
