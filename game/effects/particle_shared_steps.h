#pragma once
// The update steps the particle formats share: the phase rates, the motion
// step and the alpha clamp.

#include "game/effects/effect_definitions.h"
#include "game/effects/effect_step_time.h"
#include "game/effects/particle_pool.h"
#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::effects {

// The phase of an age against the three ends at `ends`: 0..2, or -1 past
// the third.
inline int32_t ParticlePhase(const EffectDefinition& d, uint32_t ends, float age) {
  if (age <= DefinitionFloat(d, ends)) return 0;
  if (age <= DefinitionFloat(d, ends + 4)) return 1;
  if (age <= DefinitionFloat(d, ends + 8)) return 2;
  return -1;
}

// Size and alpha stepped by the phase's rates (nothing for phase -1).
inline void ApplyPhaseRates(Particle& p, const EffectDefinition& d, int32_t phase, uint32_t size_rates,
                            uint32_t alpha_rates, float step) {
  if (phase < 0) return;
  const uint32_t k = 4u * static_cast<uint32_t>(phase);
  p.size = std::fmaf(DefinitionFloat(d, size_rates + k), step, p.size);
  p.alpha = std::fmaf(DefinitionFloat(d, alpha_rates + k), step, p.alpha);
}

inline void MotionStep(Particle& p, float age, float step) {
  const float zero = *math::kZero;
  if (!(age > zero && p.velocity[3] > zero)) return;
  for (int32_t k = 0; k < 3; ++k) p.position[k] = std::fmaf(p.velocity[k], step, p.position[k]);
}

inline void ClampAlpha(Particle& p, float ceiling) {
  const float zero = *math::kZero;
  if (p.alpha < zero) p.alpha = zero;
  if (p.alpha > ceiling) p.alpha = ceiling;
}

}  // namespace korvend::effects
