#pragma once
// Format-1 particles, the init entries of all five formats, and the steps
// the formats share: age, phase rates, motion and the alpha clamp.

#include "game/effects/particle_pool.h"

#include <cstdint>

namespace korvend::effects {

// ParticleInitTable's routines: the node's particle filled from the
// emission's position and velocity, the definition and the record's factor.
void InitParticleType1Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType2Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType3Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType4Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType5Entry(uint32_t node, uint32_t position, uint32_t velocity, uint32_t definition, float factor);

void InitParticleType1(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
// One pass of a format-1 particle: size and alpha by phase, colour by keys,
// motion and the animation frame (frame 0 for a count of 0).
void UpdateParticleType1(uint32_t particle, uint32_t definition);

// Truncation toward zero into 32 bits, saturating (NaN gives 0).
int32_t TruncateToInt32(float f);

}  // namespace korvend::effects
