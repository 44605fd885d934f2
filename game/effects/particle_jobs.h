#pragma once
// The two jobs that run the particles' format updates over the whole pool
// on the job workers, even indices in the first and odd in the second, and
// the per-update values the emitters read: the seed counter and view roll.

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

struct ParticleUpdateJob {
  be_u32 class_table;
  be_u32 first_index;
};
KORVEND_RECORD_SIZE(ParticleUpdateJob, 8);

inline constexpr uint32_t kParticleJobsAddress = 0x84284DB8;
inline constexpr uint32_t kParticleJobsInitialiser = 0x824FB628;
inline constexpr uint32_t kParticleJobsExitStub = 0x82501240;
inline constexpr uint32_t kParticlePoolInitialiser = 0x824FAA70;

extern GuestGlobal<std::array<ParticleUpdateJob, 2>> gParticleUpdateJobs;
extern GuestClassTable<3> kParticleJobBaseClass;  // 0x82019FAC
extern GuestClassTable<2> kParticleJobClass;      // 0x82019FB8

extern GuestGlobal<be_u32> gEffectSeedCounter;
extern GuestGlobal<be_f32> gEffectViewRoll;

// The format update of every taken particle i = first, first + 2, ... below
// end, by the update type in its flags (types 0, 6 and 7: none).
void UpdateParticleRange(int32_t first, int32_t end);
// A job's half of the pool, drawing its random numbers from the job's own
// generator (reset with the jobs) whichever thread runs it.
void RunParticleJob(uint32_t job);
uint32_t DestroyParticleJob(uint32_t job, uint32_t flags);

// Global initialisers: the pool constructed (no exit stub); both jobs given
// their class, the exit stub registered, which gives them back the base.
void ConstructParticlePoolGlobal();
void ConstructParticleJobs();
void DestroyParticleJobs();

}  // namespace korvend::effects
