#pragma once
// Particle formats 2 to 5: a colour switched between phases (2), wobble
// vectors stepped every update (3), a delayed flash with bounce and gravity
// whose trail copies fade (4), and a spinning, animated sprite with its own
// width and height, colour keys, gravity and drag (5).

#include <cstdint>

namespace korvend::effects {

// Init routines (particle, position, velocity, definition, the record's
// factor); formats 4 and 5 ignore the factor.
void InitParticleType2(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType3(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType4(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void InitParticleType5(uint32_t particle, uint32_t position, uint32_t velocity, uint32_t definition, float factor);
void UpdateParticleType2(uint32_t particle, uint32_t definition);
// The wobble steps restart the thread's generator from the seed's bits.
void UpdateParticleType3(uint32_t particle, uint32_t definition, uint32_t second, float seed);
void UpdateParticleType4(uint32_t particle, uint32_t definition);
// A frame count of 0 shows frame 0.
void UpdateParticleType5(uint32_t particle, uint32_t definition);

}  // namespace korvend::effects
