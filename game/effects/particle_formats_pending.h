#pragma once
// Formats 2 to 5 of the particles.
//
// Built only as far as the instance records need: their routines come with
// the other particle formats, so these do nothing.

#include <cstdint>

namespace korvend::effects {

void InitParticleType2(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType3(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType4(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType5(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void UpdateParticleType2(uint32_t particle, uint32_t definition);
void UpdateParticleType3(uint32_t particle, uint32_t definition, uint32_t second, float seed);
void UpdateParticleType4(uint32_t particle, uint32_t definition);
void UpdateParticleType5(uint32_t particle, uint32_t definition);

}  // namespace korvend::effects
