#pragma once
// The particles every effect record draws from: 40,000 fixed records shared
// by all instance records, handed out through one occupancy bit each.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kParticleLive = 0x80000000;
inline constexpr uint32_t kParticleTrail = 0x40000000;
inline constexpr uint32_t kParticleTypeShift = 27;
inline constexpr uint32_t kParticleTypeMask = 0x38000000;
inline constexpr uint32_t kParticleDefinitionShift = 20;
inline constexpr uint32_t kParticleDefinitionMask = 0x07F00000;

struct Particle {
  be_f32 position[4];
  be_f32 velocity[4];  // the fourth component gates motion
  be_u32 flags;        // live, trail, update type (27..29), definition (20..26)
  be_f32 life;
  be_f32 rotation;
  be_f32 size;
  be_f32 height;
  be_f32 alpha;
  be_f32 trail_age;
  be_f32 trail_weight;
  be_f32 colour[4];
  be_u32 start_frame;
  be_f32 owner_scale[2];
  be_f32 wobble[8];
  be_u32 frame;
  uint8_t unused[32];
};
KORVEND_RECORD_SIZE(Particle, 160);
KORVEND_FIELD_AT(Particle, flags, 32);
KORVEND_FIELD_AT(Particle, alpha, 52);
KORVEND_FIELD_AT(Particle, colour, 64);
KORVEND_FIELD_AT(Particle, owner_scale, 84);
KORVEND_FIELD_AT(Particle, frame, 124);

inline constexpr int32_t kParticleCount = 40000;
inline constexpr int32_t kParticleBitWords = kParticleCount / 32;

struct ParticlePool {
  std::array<Particle, kParticleCount> particles;
  std::array<be_u32, kParticleBitWords> bits;  // bit i mod 32 of word i / 32: particle i taken
};
KORVEND_RECORD_SIZE(ParticlePool, 6405000);
KORVEND_FIELD_AT(ParticlePool, bits, 6400000);

inline constexpr uint32_t kParticlePoolAddress = 0x83C63430;
extern GuestGlobal<ParticlePool> gParticlePool;

// The pool's global initialiser (0x821B0968): zeros into every particle's
// vectors, size, height and owner scale; every bit cleared.
uint32_t ConstructParticlePool(uint32_t pool);
// The lowest free particle, now taken, or 0 when all 40,000 are taken.
uint32_t AllocParticle(uint32_t pool);
// Clears the bit of a particle of the pool; other addresses are ignored.
void FreeParticle(uint32_t pool, uint32_t particle);
// The lowest clear bit at or above start in the pool's 40,000 bits, or -1.
int32_t FindFreeBit(uint32_t bits, int32_t start);
// k for 2^k (the set bits of x - 1): 32 for 0.
uint32_t BitIndexOfPowerOfTwo(uint32_t x);
// Whether particle i's bit is set.
bool ParticleTaken(int32_t i);

}  // namespace korvend::effects
