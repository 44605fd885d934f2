/*
 * Empty routines behind the calls for formats 2 to 5: when UpdateParticleRange dispatches a
 * particle of these types, the call returns and leaves its position, life and flags unchanged.
 */
#include "game/effects/particle_formats_pending.h"

namespace korvend::effects {

void InitParticleType2(uint32_t, uint32_t, uint32_t, uint32_t, float) {}
void InitParticleType3(uint32_t, uint32_t, uint32_t, uint32_t, float) {}
void InitParticleType4(uint32_t, uint32_t, uint32_t, uint32_t, float) {}
void InitParticleType5(uint32_t, uint32_t, uint32_t, uint32_t, float) {}
void UpdateParticleType2(uint32_t, uint32_t) {}
void UpdateParticleType3(uint32_t, uint32_t, uint32_t, float) {}
void UpdateParticleType4(uint32_t, uint32_t) {}
void UpdateParticleType5(uint32_t, uint32_t) {}

}  // namespace korvend::effects
