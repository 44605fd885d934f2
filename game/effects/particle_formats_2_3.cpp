// Formats 2 (colour switched by phase) and 3 (wobble vectors).

#include "game/effects/effect_definitions.h"
#include "game/effects/image_constants_particles.h"
#include "game/effects/particle_formats.h"
#include "game/effects/particle_shared_steps.h"
#include "game/math/random_numbers.h"
#include "platform/crt/random.h"

#include <bit>
#include <cmath>

namespace korvend::effects {
namespace {

namespace format2 {
// These are byte offsets into the definition, valid only for this format. Offset 112 is a colour
// here but the base alpha in format 3. Colours take four floats, while phase ends and rates take
// three.
constexpr uint32_t kBaseSize = 104;
constexpr uint32_t kBaseAlpha = 108;
constexpr uint32_t kColourA = 112;
constexpr uint32_t kColourB = 128;
constexpr uint32_t kColourOffset = 144;
constexpr uint32_t kPhaseEnds = 160;
constexpr uint32_t kSizeRates = 172;
constexpr uint32_t kAlphaRates = 184;
}  // namespace format2

namespace format3 {
constexpr uint32_t kWobbleMode = 104;
constexpr uint32_t kBaseSize = 108;
constexpr uint32_t kBaseAlpha = 112;
constexpr uint32_t kPhaseEnds = 116;
constexpr uint32_t kSizeRates = 128;
constexpr uint32_t kAlphaRates = 140;
constexpr uint32_t kWobbleScale = 160;
// The switch is the top bit of the mode word; both the init and the update of format 3 test it.
constexpr uint32_t kWobbling = 0x80000000;
}  // namespace format3

// A bit of the definition's general flags, used here only by format 2; format 3 starts unrotated.
constexpr uint32_t kRandomRotation = 0x20;

// Position (with the jitter of flag 0x08), live bit and life, as formats 2
// and 3 start.
void StartJittered(Particle& p, const EffectDefinition& d, uint32_t position) {
  const be_f32* at = GuestRecord<be_f32>(position);
  const float one = *math::kOne;
  for (int32_t k = 0; k < 3; ++k) p.position[k] = at[k];
  p.position[3] = one;
  if ((DefinitionWord(d, definition::kFlags) & definition::kPositionJitter) != 0u) {
    for (int32_t k = 0; k < 3; ++k) p.position[k] = p.position[k] + math::RandomFloatRange(*kEffectLowerJitter, one);
  }
  p.flags = p.flags | kParticleLive;
  // One more than the definition's life, so AgeOf returns -1 until the remaining life has been
  // lowered.
  p.life = DefinitionFloat(d, definition::kParticleLife) + one;
}

void StartVelocity(Particle& p, uint32_t velocity) {
  const be_f32* v = GuestRecord<be_f32>(velocity);
  for (int32_t k = 0; k < 3; ++k) p.velocity[k] = v[k];
  p.velocity[3] = *math::kOne;
}

// Consumes a random number only when the flag is set, so the definition's flags affect every later
// draw in the sequence.
float SizeFactor(const EffectDefinition& d) {
  if ((DefinitionWord(d, definition::kFlags) & definition::kRandomRate) == 0u) return *math::kOne;
  return math::RandomFloatRange(*kEffectSplit, *kEffectSizeFactorCeiling);
}

// Adds the offset component by component with no clamp, so a sum can go above or below the range
// of its inputs.
void SetColourSum(Particle& p, const EffectDefinition& d, uint32_t colour, uint32_t offset) {
  for (uint32_t k = 0; k < 4; ++k) p.colour[k] = DefinitionFloat(d, colour + 4 * k) + DefinitionFloat(d, offset + 4 * k);
}

float AgeOf(const Particle& p, const EffectDefinition& d) { return DefinitionFloat(d, definition::kParticleLife) - p.life; }

}  // namespace

void InitParticleType2(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  using namespace format2;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  StartJittered(p, d, position);
  p.rotation = (DefinitionWord(d, definition::kFlags) & kRandomRotation) != 0u
                   ? math::RandomUnitFloat() * *kEffectRotationSpan - *kEffectRotationOffset
                   : static_cast<float>(*math::kZero);
  StartVelocity(p, velocity);
  p.size = SizeFactor(d) * DefinitionFloat(d, kBaseSize);
  // The record's factor scales the starting alpha only. Base alpha 200 with factor 0.5 starts at
  // 100, and the update then applies the alpha rates in full.
  p.alpha = DefinitionFloat(d, kBaseAlpha) * factor;
  SetColourSum(p, d, kColourA, kColourOffset);
  p.frame = 0u;
}

void UpdateParticleType2(uint32_t particle, uint32_t definition) {
  using namespace format2;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  const float step = EffectStepTime();
  const float age = AgeOf(p, d);
  const int32_t phase = ParticlePhase(d, kPhaseEnds, age);
  // Phases 0 and 1 rewrite the colour on every pass. In later phases nothing writes it, so the
  // last colour set remains.
  if (phase == 0) SetColourSum(p, d, kColourA, kColourOffset);
  if (phase == 1) SetColourSum(p, d, kColourB, kColourOffset);
  ApplyPhaseRates(p, d, phase, kSizeRates, kAlphaRates, step);
  MotionStep(p, age, step);
  // The clamp comes after the phase rates so that the alpha left for drawing respects the ceiling.
  ClampAlpha(p, *kEffectAlphaCeiling);
}

void InitParticleType3(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  using namespace format3;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  StartJittered(p, d, position);
  const float zero = *math::kZero;
  const float one = *math::kOne;
  p.rotation = zero;
  StartVelocity(p, velocity);
  p.size = DefinitionFloat(d, kBaseSize) * SizeFactor(d);
  p.alpha = DefinitionFloat(d, kBaseAlpha) * factor;
  // Without the switch the wobble vectors are left as they were and no random numbers are drawn
  // for them.
  if ((DefinitionWord(d, kWobbleMode) & kWobbling) == 0u) return;
  const float lower = *kEffectLowerJitter;
  for (int32_t v = 0; v < 4; ++v) {
    // b is drawn before a; swapping the two lines would give different vectors from the same
    // random sequence.
    float b = math::RandomFloatRange(lower, one);
    float a = math::RandomFloatRange(lower, one);
    const float length = std::sqrt(a * a + b * b);
    // Scales each pair to unit length, with the test avoiding a division by zero. A pair of 0.3
    // and 0.4 has length 0.5 and becomes 0.6 and 0.8. Four pairs fill eight wobble values.
    if (length != zero) {
      const float k = one / length;
      a = a * k;
      b = b * k;
    }
    p.wobble[2 * v] = a;
    p.wobble[2 * v + 1] = b;
  }
}

void UpdateParticleType3(uint32_t particle, uint32_t definition, uint32_t, float seed) {
  using namespace format3;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  const float step = EffectStepTime();
  const float age = AgeOf(p, d);
  ApplyPhaseRates(p, d, ParticlePhase(d, kPhaseEnds, age), kSizeRates, kAlphaRates, step);
  MotionStep(p, age, step);
  ClampAlpha(p, *kEffectAlphaCeiling);
  if ((DefinitionWord(d, kWobbleMode) & kWobbling) == 0u) return;
  // Reseeding makes the steps repeatable: particles updated with the same seed draw the same
  // sequence. Taking the bits rather than the numeric value keeps 0.25 and 0.75 distinct, where a
  // conversion would turn both into 0. The generator stays restarted after the return, so the
  // caller's later draws depend on this seed as well.
  crt::srand(std::bit_cast<uint32_t>(seed));
  const float zero = *math::kZero;
  const float low = *kEffectWobbleStepLow;
  const float high = *kEffectWobbleStepHigh;
  const float scale = DefinitionFloat(d, kWobbleScale);
  const float lower = *kEffectLowerJitter;
  for (be_f32& w : p.wobble) {
    float s = math::RandomFloatRange(low, high) * scale;
    // The sign is taken before the step is added. A negative component has its step multiplied by
    // kEffectLowerJitter, while zero or a positive one takes the step as drawn.
    const float value = w;
    if (value < zero) s = s * lower;
    w = value + s;
  }
}

}  // namespace korvend::effects
