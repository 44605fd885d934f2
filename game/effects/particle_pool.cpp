/*
 * Hands out fixed particle records by searching one occupancy bit per record, so a particle's
 * address and its index always convert into each other. Particle 37 lies at pool + 37 * 160 and is
 * held by bit 5 of word 1.
 */
#include "game/effects/particle_pool.h"

#include "game/draw/find_clear_bit.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"

#include <bit>

namespace korvend::effects {

GuestGlobal<ParticlePool> gParticlePool{"ParticlePool", PinnedAt{kParticlePoolAddress}};

// Flags, life and the other fields not written here keep whatever the memory held.
uint32_t ConstructParticlePool(uint32_t pool) {
  ParticlePool& p = *GuestRecord<ParticlePool>(pool);
  const float zero = *math::kZero;
  for (Particle& particle : p.particles) {
    for (be_f32& f : particle.position) f = zero;
    for (be_f32& f : particle.velocity) f = zero;
    particle.size = zero;
    particle.height = zero;
    for (be_f32& f : particle.colour) f = zero;
    for (be_f32& f : particle.owner_scale) f = zero;
  }
  for (be_u32& word : p.bits) word = 0u;
  return pool;
}

// For 8, x - 1 is 7, whose three set bits give 3.
uint32_t BitIndexOfPowerOfTwo(uint32_t x) { return static_cast<uint32_t>(std::popcount(x - 1u)); }

int32_t FindFreeBit(uint32_t bits, int32_t start) { return draw::FindClearBit(bits, start, kParticleCount); }

// Only the bit changes: the record still holds its last user's values, so the caller must fill it
// in.
uint32_t AllocParticle(uint32_t pool) {
  const uint32_t bits = pool + offsetof(ParticlePool, bits);
  const int32_t i = FindFreeBit(bits, 0);
  if (i < 0) return 0;
  be_u32& word = GuestRecord<be_u32>(bits)[i / 32];
  word = word | (1u << (i % 32));
  return pool + static_cast<uint32_t>(i) * sizeof(Particle);
}

// The division rounds down, so an address inside a record frees that record.
void FreeParticle(uint32_t pool, uint32_t particle) {
  if (particle < pool || particle >= pool + kParticleCount * sizeof(Particle)) return;
  const uint32_t i = (particle - pool) / sizeof(Particle);
  be_u32& word = GuestRecord<ParticlePool>(pool)->bits[i / 32];
  word = word & ~(1u << (i % 32));
}

bool ParticleTaken(int32_t i) { return (gParticlePool->bits[i / 32] >> (i % 32) & 1u) != 0; }

}  // namespace korvend::effects
