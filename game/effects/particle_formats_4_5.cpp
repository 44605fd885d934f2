// Formats 4 (delayed flash, bounce, fading trails) and 5 (width and height,
// colour keys, spin, animation, gravity and drag).

#include "game/effects/effect_definitions.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/particle_format1.h"
#include "game/effects/particle_formats.h"
#include "game/effects/particle_shared_steps.h"
#include "game/math/fma_clones.h"
#include "game/math/random_numbers.h"
#include "game/math/vector_helpers.h"

#include <cmath>

namespace korvend::effects {
namespace {

namespace format4 {
// Byte offsets into a format-4 definition. Phase ends and the two rate tables are three floats
// each, and each colour is four.
constexpr uint32_t kBaseSize = 104;
constexpr uint32_t kStartAlpha = 108;
constexpr uint32_t kPhaseEnds = 112;
constexpr uint32_t kSizeRates = 124;
constexpr uint32_t kAlphaRates = 136;
constexpr uint32_t kColourOffset = 148;
constexpr uint32_t kColourA = 164;
constexpr uint32_t kColourB = 180;
constexpr uint32_t kDelayRange = 220;
// The bounce switch is the top bit of this whole word, tested with kSwitchOn, and not a bit of the
// general flags.
constexpr uint32_t kBounce = 240;
constexpr uint32_t kRestitution = 244;
}  // namespace format4

namespace format5 {
// Byte offsets for format 5, which reuses many of format 4's positions for other values: 112 is
// the start alpha here and the first phase end there.
constexpr uint32_t kDrag = 36;
constexpr uint32_t kFrameRate = 80;
constexpr uint32_t kFrameFlags = 84;
constexpr uint32_t kBaseWidth = 104;
constexpr uint32_t kBaseHeight = 108;
constexpr uint32_t kStartAlpha = 112;
constexpr uint32_t kPhaseEnds = 116;
constexpr uint32_t kWidthRates = 128;
constexpr uint32_t kHeightRates = 140;
constexpr uint32_t kAlphaRates = 152;
constexpr uint32_t kColourOffset = 164;
constexpr uint32_t kColourKey0 = 180;
constexpr uint32_t kColourEnd0 = 192;
constexpr uint32_t kColourKey1 = 196;
constexpr uint32_t kColourEnd1 = 208;
constexpr uint32_t kFinalColour = 212;
constexpr uint32_t kSpinRate = 236;
constexpr uint32_t kRandomFrame = 0x01;
constexpr uint32_t kRandomStartFrame = 0x02;
}  // namespace format5

constexpr uint32_t kGravity = 0x01;
constexpr uint32_t kDragFlag = 0x02;
constexpr uint32_t kSpin = 0x20;
constexpr uint32_t kSwitchOn = 0x80000000;

Particle& ParticleAt(uint32_t particle) { return *GuestRecord<Particle>(particle); }
const EffectDefinition& DefinitionOf(uint32_t definition) { return *GuestRecord<EffectDefinition>(definition); }

void CopyPosition(Particle& p, uint32_t position) {
  const be_f32* at = GuestRecord<be_f32>(position);
  for (int32_t k = 0; k < 3; ++k) p.position[k] = at[k];
  p.position[3] = *math::kOne;
}

void SetColourSum(Particle& p, const EffectDefinition& d, uint32_t colour, uint32_t offset) {
  for (uint32_t k = 0; k < 4; ++k) p.colour[k] = DefinitionFloat(d, colour + 4 * k) + DefinitionFloat(d, offset + 4 * k);
}

void SetColourWords(Particle& p, const EffectDefinition& d, uint32_t colour) {
  for (uint32_t k = 0; k < 4; ++k) p.colour[k] = DefinitionFloat(d, colour + 4 * k);
}

// Truncation toward zero into 64 bits, saturating (NaN gives 0).
int64_t TruncateToInt64(float f) {
  // NaN is handled first because both comparisons below are false for it and the cast would be
  // undefined.
  if (std::isnan(f)) return 0;
  // The literal rounds to 2 to the 63rd as a float, the first value too large for int64_t.
  if (f >= 9.2233720e18f) return INT64_MAX;
  if (f <= -9.2233720e18f) return INT64_MIN;
  return static_cast<int64_t>(f);
}

// A frame among `count`: random, or 0 for a count of 0 or less.
uint32_t RandomFrame(int32_t count) {
  // The upper bound is inclusive, hence count - 1: a count of 8 yields 0 to 7. With no frames, no
  // random number is consumed.
  return count > 0 ? static_cast<uint32_t>(math::RandomIntRange(0, count - 1)) : 0u;
}

// Only velocity is changed. Both callers have already moved the particle, so the pull shows in its
// position on the next pass.
void ApplyGravity(Particle& p, float step, float gravity) {
  p.velocity[1] = p.velocity[1] - (step * *kEffectMotionTimeScale) * gravity;
}

}  // namespace

void InitParticleType4(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float) {
  using namespace format4;
  Particle& p = ParticleAt(particle);
  const EffectDefinition& d = DefinitionOf(definition);
  const float one = *math::kOne;
  const float r = math::RandomUnitFloat();
  p.flags = p.flags | kParticleLive;
  // The delay is cut to a whole number: a range of 10 with r at 0.37 gives 3, and a life of 60 is
  // then stored as 64. The update compares age for equality with zero and with the second phase
  // end, and a fractional delay could make ages step past those values.
  const float delay = static_cast<float>(TruncateToInt32(DefinitionFloat(d, kDelayRange) * r));
  p.life = (delay + DefinitionFloat(d, definition::kParticleLife)) + one;
  p.rotation = math::RandomUnitFloat() * *kEffectRotationSpan;
  CopyPosition(p, position);
  const be_f32* v = GuestRecord<be_f32>(velocity);
  for (int32_t k = 0; k < 3; ++k) p.velocity[k] = v[k];
  p.velocity[3] = one;
  // The owner scale is read from the particle itself, so it must be in place before this routine
  // runs.
  p.size = DefinitionFloat(d, kBaseSize) * p.owner_scale[0];
  p.alpha = DefinitionFloat(d, kStartAlpha);
  SetColourSum(p, d, kColourA, kColourOffset);
  p.frame = 0u;
}

void UpdateParticleType4(uint32_t particle, uint32_t definition) {
  using namespace format4;
  Particle& p = ParticleAt(particle);
  const EffectDefinition& d = DefinitionOf(definition);
  const float zero = *math::kZero;
  const float step = EffectStepTime();
  const float life_limit = DefinitionFloat(d, definition::kParticleLife);
  // With a life of 60, a particle stored at 64 stays untouched until its remaining life is down to
  // 60. Age is therefore never negative below this line.
  if (life_limit < p.life) return;  // still waiting out its delay
  const float age = life_limit - p.life;
  if (age == zero) {
    // Size and alpha are set again at age zero, so the visible life starts from the definition's
    // values whatever happened during the delay.
    p.size = DefinitionFloat(d, kBaseSize) * p.owner_scale[0];
    p.alpha = DefinitionFloat(d, kStartAlpha);
  } else {
    int32_t phase = -1;
    if (age <= DefinitionFloat(d, kPhaseEnds)) {
      phase = 0;
    } else if (age == DefinitionFloat(d, kPhaseEnds + 4)) {
      // Reached only when age equals the second phase end exactly. One draw then picks colour A or
      // B; no other step of the update writes the colour, so the choice lasts.
      const float r = math::RandomUnitFloat();
      SetColourSum(p, d, *kEffectSplit > r ? kColourA : kColourB, kColourOffset);
      phase = 1;
    } else if (age < DefinitionFloat(d, kPhaseEnds + 4)) {
      phase = 1;
    } else if (age <= DefinitionFloat(d, kPhaseEnds + 8)) {
      phase = 2;
    }
    ApplyPhaseRates(p, d, phase, kSizeRates, kAlphaRates, step);
  }
  MotionStep(p, age, step);
  // Tested after the motion step so that it sees the new height. The floor is height zero in the
  // particle's own coordinates. With restitution 0.5, a height of -2 becomes 1 and a vertical
  // velocity of -4 becomes 2, while friction scales the two horizontal components.
  if ((DefinitionWord(d, kBounce) & kSwitchOn) != 0u && p.position[1] < zero) {
    const float restitution = DefinitionFloat(d, kRestitution);
    const float friction = *kEffectBounceFriction;
    p.position[1] = -(restitution * p.position[1]);
    p.velocity[0] = p.velocity[0] * friction;
    p.velocity[2] = p.velocity[2] * friction;
    p.velocity[1] = -(p.velocity[1] * restitution);
  }
  if ((DefinitionWord(d, definition::kFlags) & kGravity) != 0u) ApplyGravity(p, step, *kEffectSparkGravity);
  // Trail copies lose a fixed amount of alpha per pass, not scaled by the step time. The clamp has
  // to come after it.
  if ((p.flags & kParticleTrail) != 0u) p.alpha = p.alpha - *kEffectTrailFadeStep;
  ClampAlpha(p, *kEffectAlphaCeiling);
}

void InitParticleType5(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float) {
  using namespace format5;
  Particle& p = ParticleAt(particle);
  const EffectDefinition& d = DefinitionOf(definition);
  const float zero = *math::kZero;
  const float one = *math::kOne;
  const uint32_t flags = DefinitionWord(d, definition::kFlags);
  p.flags = p.flags | kParticleLive;
  CopyPosition(p, position);
  p.life = DefinitionFloat(d, definition::kParticleLife) + one;
  // One factor serves both width and height, so a random size keeps the proportions: 2 by 4 with a
  // factor of 1.5 becomes 3 by 6.
  const float s = (flags & definition::kRandomRate) != 0u
                      ? math::RandomFloatRange(*kEffectSplit, *kEffectSizeFactorCeiling)
                      : one;
  p.size = s * (DefinitionFloat(d, kBaseWidth) * p.owner_scale[0]);
  p.height = s * (p.owner_scale[1] * DefinitionFloat(d, kBaseHeight));
  p.alpha = DefinitionFloat(d, kStartAlpha);
  p.rotation = (flags & kSpin) != 0u ? math::RandomFloatRange(*kEffectFlameRotationFloor, *kEffectRotationOffset) : zero;
  const uint32_t frame_flags = DefinitionWord(d, kFrameFlags);
  const int32_t count = DefinitionInt(d, definition::kFrameCount);
  // A new random frame takes precedence when both frame flags are set, and life is then not
  // shortened.
  if ((frame_flags & kRandomFrame) != 0u) {
    p.frame = RandomFrame(count);
  } else if ((frame_flags & kRandomStartFrame) != 0u) {
    const uint32_t start = RandomFrame(count);
    p.frame = start;
    // Shortening life is what carries the start frame forward, because the update recomputes the
    // frame from age. A life of 20 with start frame 5 is stored as 16, so age begins at 4 instead
    // of -1.
    p.life = p.life - static_cast<float>(start);
  } else {
    p.frame = 0u;
  }
  const be_f32* v = GuestRecord<be_f32>(velocity);
  if (v[0] == zero && v[1] == zero && v[2] == zero) {
    p.velocity[0] = zero;
    p.velocity[1] = one;
    p.velocity[2] = zero;
    p.velocity[3] = zero;  // upward, never moving
  } else {
    for (int32_t k = 0; k < 3; ++k) p.velocity[k] = v[k];
    p.velocity[3] = one;
  }
  SetColourSum(p, d, kColourKey0, kColourOffset);
}

KORVEND_FMA_CLONES void UpdateParticleType5(uint32_t particle, uint32_t definition) {
  using namespace format5;
  Particle& p = ParticleAt(particle);
  const EffectDefinition& d = DefinitionOf(definition);
  const float zero = *math::kZero;
  const float step = EffectStepTime();
  const uint32_t flags = DefinitionWord(d, definition::kFlags);
  const float age = DefinitionFloat(d, definition::kParticleLife) - p.life;
  if (const int32_t phase = ParticlePhase(d, kPhaseEnds, age); phase >= 0) {
    const uint32_t k = 4u * static_cast<uint32_t>(phase);
    // Rates are multiplied by the owner scale, as the starting size was, so a scaled particle
    // grows in proportion. Outside the phases, width, height and alpha hold.
    p.size = std::fmaf(DefinitionFloat(d, kWidthRates + k) * p.owner_scale[0], step, p.size);
    p.height = std::fmaf(DefinitionFloat(d, kHeightRates + k) * p.owner_scale[1], step, p.height);
    p.alpha = std::fmaf(DefinitionFloat(d, kAlphaRates + k), step, p.alpha);
  }
  const float end0 = DefinitionFloat(d, kColourEnd0);
  const float end1 = DefinitionFloat(d, kColourEnd1);
  const GuestPtr<be_f32> colour(particle + offsetof(Particle, colour));
  if (age <= zero) {
    SetColourWords(p, d, kColourKey0);
  } else if (age <= end0) {
    math::Vec3Lerp(colour, GuestPtr<be_f32>(definition + kColourKey0), GuestPtr<be_f32>(definition + kColourKey1),
                   age / end0);
  } else if (age <= end1) {
    math::Vec3Lerp(colour, GuestPtr<be_f32>(definition + kColourKey1), GuestPtr<be_f32>(definition + kFinalColour),
                   (age - end0) / (end1 - end0));
  } else {
    SetColourWords(p, d, kFinalColour);
  }
  MotionStep(p, age, step);
  if (!(p.alpha >= zero)) p.alpha = zero;  // negative or NaN
  if (p.alpha >= *kEffectAlphaCeiling) p.alpha = *kEffectAlphaCeiling;
  if ((flags & kSpin) != 0u) {
    const float turn = DefinitionFloat(d, kSpinRate) * step;
    // The sign of the rotation acts as the spin direction, so the angle always moves away from
    // zero for a positive rate: with a turn of 2, -10 becomes -12 and 10 becomes 12. Zero turns
    // the positive way.
    p.rotation = p.rotation < zero ? p.rotation - turn : p.rotation + turn;
  }
  const int32_t count = DefinitionInt(d, definition::kFrameCount);
  if ((DefinitionWord(d, kFrameFlags) & kRandomFrame) != 0u) {
    // Redrawn on every pass, so the frame flickers and does not depend on age.
    p.frame = RandomFrame(count);
  } else if (count > 0) {
    // A rate of 0.5 at age 9 gives 4.5, cut to 4, and with 3 frames that shows frame 1.
    const auto whole = static_cast<uint32_t>(TruncateToInt64(DefinitionFloat(d, kFrameRate) * age));
    p.frame = whole % static_cast<uint32_t>(count);
  } else {
    p.frame = 0u;
  }
  if ((flags & kGravity) != 0u) ApplyGravity(p, step, *kEffectFlameGravity);
  // Drag follows gravity and so also damps the velocity gravity has just added. Each component
  // loses a share of itself: 10 with drag 0.5 and k of 0.1 becomes 9.5.
  if ((flags & kDragFlag) != 0u) {
    const float k = step * *kEffectMotionTimeScale;
    const float drag = DefinitionFloat(d, kDrag);
    for (int32_t i = 0; i < 3; ++i) p.velocity[i] = p.velocity[i] - p.velocity[i] * drag * k;
  }
}

}  // namespace korvend::effects
