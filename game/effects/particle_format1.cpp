/*
 * Fills and advances format-1 particles, and supplies the node entries through which all five
 * formats are initialised. Each entry looks up the node's particle and forwards the other
 * arguments to its format's routine. The update derives age as the definition's life minus the
 * particle's remaining life, and that age drives the size and alpha phases, the colour keys, the
 * motion and the animation frame. Remaining life is only read by the update, so something else has
 * to lower it between passes.
 */
#include "game/effects/particle_format1.h"

#include "game/effects/effect_definitions.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_formats.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/math/vector_helpers.h"

#include <cmath>
#include <limits>

namespace korvend::effects {
namespace {

// Start frames are randomised only for counts above this limit. The random range ends at 29, so a
// drawn frame always exists in such an animation.
constexpr int32_t kPlainFrameLimit = 30;
constexpr int32_t kFirstRandomFrame = 4;
constexpr int32_t kLastRandomFrame = 29;

uint32_t NodeParticle(uint32_t node) { return NodeAt(node).particle; }

}  // namespace

int32_t TruncateToInt32(float f) {
  if (std::isnan(f)) return 0;
  // The limits are tested before the cast because converting an out-of-range float to an integer
  // is undefined behaviour. The upper test uses 2 to the 31st, since the largest int32_t has no
  // exact float form.
  if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(f);
}

void InitParticleType1Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  InitParticleType1(NodeParticle(node), position, velocity, definition, factor);
}
void InitParticleType2Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  InitParticleType2(NodeParticle(node), position, velocity, definition, factor);
}
void InitParticleType3Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  InitParticleType3(NodeParticle(node), position, velocity, definition, factor);
}
void InitParticleType4Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  InitParticleType4(NodeParticle(node), position, velocity, definition, factor);
}
void InitParticleType5Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor) {
  InitParticleType5(NodeParticle(node), position, velocity, definition, factor);
}

void InitParticleType1(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float) {
  using namespace definition;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  const be_f32* at = GuestRecord<be_f32>(position);
  const be_f32* v = GuestRecord<be_f32>(velocity);
  const float zero = *math::kZero;
  const float one = *math::kOne;
  for (int32_t k = 0; k < 3; ++k) p.position[k] = at[k];
  p.position[3] = one;
  if ((DefinitionWord(d, kFlags) & kPositionJitter) != 0u) {
    for (int32_t k = 0; k < 3; ++k) p.position[k] = p.position[k] + math::RandomFloatRange(*kEffectJitterFloor, *kEffectSplit);
  }
  // The live bit is added with OR so that other flag bits already on the particle survive.
  p.flags = p.flags | kParticleLive;
  // The extra one makes the first age negative: a life of 60 is stored as 61, giving age -1, and
  // age 0 arrives once life has dropped by 1.
  p.life = DefinitionFloat(d, kParticleLife) + one;
  p.rotation = math::RandomUnitFloat() * *kEffectRotationSpan - *kEffectRotationOffset;
  p.alpha = DefinitionFloat(d, kStartAlpha);
  p.size = DefinitionFloat(d, kStartSize);
  p.trail_age = zero;
  for (int32_t k = 0; k < 3; ++k) p.velocity[k] = v[k];
  // The fourth velocity component is a motion switch; the update moves the particle only while it
  // is above zero.
  p.velocity[3] = one;
  for (int32_t k = 0; k < 3; ++k) p.colour[k] = DefinitionFloat(d, kColourKey0 + 4 * k);
  p.colour[3] = zero;
  uint32_t frame = 0;
  if (DefinitionInt(d, kFrameCount) > kPlainFrameLimit) {
    frame = static_cast<uint32_t>(math::RandomIntRange(kFirstRandomFrame, kLastRandomFrame));
  }
  p.start_frame = frame;
  p.frame = frame;
}

void UpdateParticleType1(uint32_t particle, uint32_t definition) {
  using namespace definition;
  Particle& p = *GuestRecord<Particle>(particle);
  const EffectDefinition& d = *GuestRecord<EffectDefinition>(definition);
  const float zero = *math::kZero;
  const float step = EffectStepTime();
  const float age = DefinitionFloat(d, kParticleLife) - p.life;
  float factor = *math::kOne;
  // The factor is redrawn on every pass and scales only the size rate. Alpha always changes at its
  // plain rate.
  if ((DefinitionWord(d, kFlags) & kRandomRate) != 0u) {
    factor = math::RandomFloatRange(DefinitionFloat(d, kRateFactorLow), DefinitionFloat(d, kRateFactorHigh));
  }
  if (!(age == zero)) {
    // Phase stays -1 once age is past the last end, and size and alpha then hold their values.
    int32_t phase = -1;
    if (age <= DefinitionFloat(d, kPhaseEnds)) {
      phase = 0;
    } else if (age <= DefinitionFloat(d, kPhaseEnds + 4)) {
      phase = 1;
    } else if (age <= DefinitionFloat(d, kPhaseEnds + 8)) {
      phase = 2;
    }
    if (phase >= 0) {
      // Phase becomes a byte offset into three consecutive floats, so phase 2 reads 8 bytes past
      // the first rate.
      const uint32_t k = 4u * static_cast<uint32_t>(phase);
      p.size = std::fmaf(DefinitionFloat(d, kSizeRates + k) * step, factor, p.size);
      p.alpha = std::fmaf(DefinitionFloat(d, kAlphaRates + k), step, p.alpha);
    }
  } else {
    // At age exactly zero the start values are written again, which discards any change made at
    // the earlier negative age.
    p.size = DefinitionFloat(d, kStartSize);
    p.alpha = DefinitionFloat(d, kStartAlpha);
  }
  // Each blend is reached only when its divisor is positive: age is above zero and at most end0 in
  // the first, above end0 and at most end1 in the second. With ends 10 and 30, age 15 blends a
  // quarter of the way from key 1 to the final colour.
  const float end0 = DefinitionFloat(d, kColourEnd0);
  const float end1 = DefinitionFloat(d, kColourEnd1);
  const uint32_t colour = particle + offsetof(Particle, colour);
  const uint32_t base = definition;
  if (age <= zero) {
    for (int32_t k = 0; k < 4; ++k) p.colour[k] = DefinitionFloat(d, kColourKey0 + 4 * k);
  } else if (age <= end0) {
    math::Vec3Lerp(GuestPtr<be_f32>(colour), GuestPtr<be_f32>(base + kColourKey0), GuestPtr<be_f32>(base + kColourKey1),
                   age / end0);
  } else if (age <= end1) {
    math::Vec3Lerp(GuestPtr<be_f32>(colour), GuestPtr<be_f32>(base + kColourKey1), GuestPtr<be_f32>(base + kFinalColour),
                   (age - end0) / (end1 - end0));
  } else {
    for (int32_t k = 0; k < 4; ++k) p.colour[k] = DefinitionFloat(d, kFinalColour + 4 * k);
  }
  // Clamped after the rates have been added, so the stored alpha stays between zero and the
  // ceiling for the next pass too.
  if (p.alpha < zero) p.alpha = zero;
  if (p.alpha > *kEffectAlphaCeiling) p.alpha = *kEffectAlphaCeiling;
  if (age > zero && p.velocity[3] > zero) {
    for (int32_t k = 0; k < 3; ++k) p.position[k] = std::fmaf(p.velocity[k], step, p.position[k]);
  }
  const uint32_t count = DefinitionWord(d, kFrameCount);
  // The zero test protects the modulo. Start frame 5 at age 30.7 with 32 frames gives 35 % 32,
  // which is frame 3.
  p.frame = count == 0u ? 0u : (p.start_frame + static_cast<uint32_t>(TruncateToInt32(age))) % count;
}

}  // namespace korvend::effects
