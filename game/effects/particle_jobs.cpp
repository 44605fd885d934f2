#include "game/effects/particle_jobs.h"

#include "game/effects/effect_definitions.h"
#include "game/effects/particle_format1.h"
#include "game/effects/particle_formats.h"
#include "game/effects/particle_pool.h"
#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"
#include "platform/crt/random.h"

#include <cstring>
#include <utility>

namespace korvend::effects {

GuestGlobal<std::array<ParticleUpdateJob, 2>> gParticleUpdateJobs{"ParticleUpdateJobs",
                                                                   PinnedAt{kParticleJobsAddress}};
GuestClassTable<3> kParticleJobBaseClass{"kParticleJobBaseClass", PinnedAt{0x82019FAC},
                                         {GuestSlot<&DestroyParticleJob>(), nullptr, nullptr}};
GuestClassTable<2> kParticleJobClass{"kParticleJobClass", PinnedAt{0x82019FB8},
                                     {GuestSlot<&DestroyParticleJob>(), GuestSlot<&RunParticleJob>()}};

GuestGlobal<be_u32> gEffectSeedCounter{"EffectSeedCounter"};
GuestGlobal<be_f32> gEffectViewRoll{"EffectViewRoll"};

namespace {

// The even and the odd job's generators, each starting where a thread's does.
constexpr uint32_t kJobRandSeed = 1;
std::array<uint32_t, 2> gJobRandStates = {kJobRandSeed, kJobRandSeed};

// The first word from `word` on (below `limit`) with a particle taken; a
// zero word reads alike in either byte order, so runs of them are passed
// over 32 bytes, then 8, at a time.
int32_t NextTakenWord(const be_u32* bits, int32_t word, int32_t limit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(bits);
  uint64_t chunk[4];
  while (word + 8 <= limit) {
    std::memcpy(chunk, bytes + word * 4, sizeof(chunk));
    if ((chunk[0] | chunk[1] | chunk[2] | chunk[3]) != 0u) break;
    word += 8;
  }
  while (word + 2 <= limit) {
    std::memcpy(chunk, bytes + word * 4, sizeof(uint64_t));
    if (chunk[0] != 0u) break;
    word += 2;
  }
  while (word < limit && bits[word] == 0u) ++word;
  return word;
}

}  // namespace

void UpdateParticleRange(int32_t first, int32_t end) {
  ParticlePool& pool = *gParticlePool;
  const uint32_t base = gParticlePool.address();
  const float zero = *math::kZero;
  for (int32_t i = first; i < end; i += 2) {
    const uint32_t word = pool.bits[i / 32];
    if (word == 0u) {
      // On to the first index of this parity in the next word with a particle taken.
      const int32_t next = NextTakenWord(pool.bits.data(), i / 32 + 1, (end + 31) / 32);
      i = next * 32 + (i & 1) - 2;
      continue;
    }
    if ((word >> (i % 32) & 1u) == 0u) continue;
    const uint32_t particle = base + static_cast<uint32_t>(i) * sizeof(Particle);
    const uint32_t flags = pool.particles[i].flags;
    const int32_t d = static_cast<int32_t>((flags & kParticleDefinitionMask) >> kParticleDefinitionShift);
    const uint32_t type = (flags & kParticleTypeMask) >> kParticleTypeShift;
    if (type == 0u || type > 5u || d >= kEffectDefinitionCount) continue;
    const uint32_t definition = (*kEffectDefinitionTable)[d];
    switch (type) {
      case 1: UpdateParticleType1(particle, definition); break;
      case 2: UpdateParticleType2(particle, definition); break;
      case 3: UpdateParticleType3(particle, definition, definition, zero); break;
      case 4: UpdateParticleType4(particle, definition); break;
      default: UpdateParticleType5(particle, definition); break;
    }
  }
}

void RunParticleJob(uint32_t job) {
  const uint32_t first = GuestRecord<ParticleUpdateJob>(job)->first_index;
  // The job draws from its own generator, not the worker's: which worker
  // runs which job changes from frame to frame, what a job draws does not.
  uint32_t& own = gJobRandStates[first & 1u];
  const uint32_t worker = std::exchange(crt::t_rand_state, own);
  UpdateParticleRange(static_cast<int32_t>(first), kParticleCount);
  own = std::exchange(crt::t_rand_state, worker);
}

uint32_t DestroyParticleJob(uint32_t job, uint32_t flags) {
  GuestRecord<ParticleUpdateJob>(job)->class_table = kParticleJobBaseClass.address();
  if ((flags & 1u) != 0u) core::OperatorDelete(job);
  return job;
}

void ConstructParticlePoolGlobal() { ConstructParticlePool(gParticlePool.address()); }

void ConstructParticleJobs() {
  gJobRandStates = {kJobRandSeed, kJobRandSeed};
  (*gParticleUpdateJobs)[0].class_table = kParticleJobClass.address();
  (*gParticleUpdateJobs)[1].class_table = kParticleJobClass.address();
  crt::atexit(kParticleJobsExitStub);
}

void DestroyParticleJobs() {
  (*gParticleUpdateJobs)[1].class_table = kParticleJobBaseClass.address();
  (*gParticleUpdateJobs)[0].class_table = kParticleJobBaseClass.address();
}

}  // namespace korvend::effects
