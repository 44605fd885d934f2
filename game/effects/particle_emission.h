#pragma once
// Emission from a placed effect object: the object bound to its instance
// record, the record's routines installed when it starts emitting, and one
// particle emitted at the object's position on each whole tick of the
// record's clock, its velocity turned by the definition's spread and carried
// into the frame of the object's kind entry.

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kDescriptorKeepFrame = 0x2;   // no kind-entry frame
inline constexpr uint32_t kDescriptorSkipCreate = 0x8;  // no create-time emission

// 0 when no record could be claimed or the clock stands between ticks; 1 when
// a particle was emitted or the record is ending (nothing emitted).
uint32_t EmitObjectParticle(uint32_t object);
// 1 at once for an object with descriptor flag 0x8, else EmitObjectParticle.
uint32_t EmitObjectParticleOnCreate(uint32_t object);
// EmitObjectParticle that keeps one particle in the definition's thin
// period; the entry is the same routine through a second table slot.
uint32_t EmitObjectParticleThinned(uint32_t object);
uint32_t EmitObjectParticleThinnedEntry(uint32_t object);

}  // namespace korvend::effects
